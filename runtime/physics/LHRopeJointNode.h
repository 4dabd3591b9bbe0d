#pragma once
// A rope between two bodies: it keeps their anchors no further apart than the
// rope's length (a distance joint free below that length, since Box2D 2.4 has
// no rope joint), draws itself as a hanging textured strip, and can be cut by
// a line: the cut replaces the rope by two loose halves, each ending in a
// small falling weight, tells the scene (didCutRopeJoint) and, when asked to,
// fades the halves out and removes the rope.
//
// The joints a cut makes carry the rope node as their user data, so removing
// either connected body removes the rope node (and the weights) first.

#include <box2d/b2_distance_joint.h>

#include <cstdint>

#include "engine/base/Ref.h"
#include "runtime/physics/LHJointNodeBase.h"
#include "runtime/physics/LHRopeCurve.h"

namespace cf {

class LHDrawNode;

class LHRopeJointNode : public LHJointNodeOf<LHRopeJointNode, nodetype::kRopeJoint> {
 public:
  LHRopeJointNode();
  ~LHRopeJointNode() override;
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isRopeJointNode() const override { return true; }
  // Draws the rope (whole or both halves) and runs the fade after a cut. A
  // rope whose nodes were not found draws nothing and is not retried.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;
  void removeFromParentAndCleanup(bool cleanup) override;
  using Node::removeFromParent;

  bool canBeCut() const { return canBeCut_; }
  bool isCut() const;
  // Cuts the rope where the segment from a to b (world points) first crosses
  // it; nothing when it crosses nowhere, or the rope is cut or has no joint.
  void cutWithLineFromPointA(Vec2 a, Vec2 b);

  // Gravity's direction in whole degrees from straight down (the scene's
  // drawing gravity never changes, so 0).
  int gravityDirectionAngle() const { return 0; }
  // The centre line between a and b (rope node space).
  rope::RopePoints ropePointsFromPointA(Vec2 a, Vec2 b, float length, float segments) const;
  // Fills `draw` with the strip along the rope from a to b.
  void drawRopeShape(LHDrawNode* draw, Vec2 a, Vec2 b, float length, float segments) const;
  // Destroys what a cut made, then the rope joint.
  virtual void shouldRemoveJoint();

  float getLength() const { return length_; }
  float getThickness() const { return thickness_; }
  int getSegments() const { return segments_; }
  float getLengthA() const { return lengthA_; }
  float getLengthB() const { return lengthB_; }
  float getCurrentAlpha() const { return currentAlpha_; }
  // What a cut made, or nullptr (not cut, or gone with the world).
  b2Body* getCutBodyA() const;
  b2Body* getCutBodyB() const;
  b2Joint* getCutJointA() const;
  b2Joint* getCutJointB() const;
  b2Joint* getLinkJoint() const;
  LHDrawNode* getWholeDrawNode() const { return wholeDraw_; }
  LHDrawNode* getDrawNodeA() const { return drawA_; }
  LHDrawNode* getDrawNodeB() const { return drawB_; }

 protected:
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  void readLook(LHDictionary* dictionary);
  // The segment's index and the rope length up to its end, for the first
  // rope segment crossing p-q; false when none does.
  bool firstCrossing(const rope::RopePoints& rope, Vec2 p, Vec2 q, Vec2& at, float& upTo) const;
  static b2DistanceJointDef ropeDefinition(b2Body* a, b2Vec2 anchorA, b2Body* b, b2Vec2 anchorB,
                                           float lengthPoints);
  b2Body* makeWeight(b2World* world, b2Vec2 at) const;
  b2Joint* makeRope(b2World* world, b2Body* a, b2Vec2 anchorA, b2Body* b, b2Vec2 anchorB,
                    float lengthPoints);
  void splitDrawing();
  // Runs the fade after a cut; true once the rope has removed itself.
  bool fadeAfterCut();
  // A half's loose end: the weight's position in the rope node's space.
  Vec2 weightPosition(b2Body* weight) const;
  bool owns(b2Joint* joint) const;
  void destroyCutParts();

  float thickness_ = 0;
  int segments_ = 0;
  bool canBeCut_ = false;
  float fadeOutDelay_ = 0;
  bool removeAfterCut_ = false;
  float length_ = 0;
  Vec2 uvRepetitions_;
  Color4F colour_;
  float currentAlpha_ = 0;
  LHDrawNode* wholeDraw_ = nullptr;  // children: the tree owns them
  LHDrawNode* drawA_ = nullptr;
  LHDrawNode* drawB_ = nullptr;
  b2Joint* cutJointA_ = nullptr;
  b2Joint* cutJointB_ = nullptr;
  b2Joint* linkJoint_ = nullptr;
  b2Body* cutBodyA_ = nullptr;
  b2Body* cutBodyB_ = nullptr;
  b2World* cutWorld_ = nullptr;
  // Seconds of frames since the first frame after the cut; counted in frame
  // steps rather than wall time so a scripted run fades the same every time.
  double fadeSeconds_ = -1;
  float lengthA_ = 0;
  float lengthB_ = 0;
};

}  // namespace cf

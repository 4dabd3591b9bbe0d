#pragma once
// What the rigid joint node classes share: the common part of their load,
// late loading (find both nodes, move their bodies to where the nodes stand,
// check everything Box2D would assert on, then let the class fill its joint
// definition), the retry on each visit while a node is still missing, and
// destroying the joint when the node leaves the tree.

#include <box2d/b2_math.h>

#include <initializer_list>

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/LHNodeTypeNames.h"
#include "runtime/physics/LHJointsProtocol.h"
#include "runtime/physics/LHPhysicsGuards.h"

class b2Body;
class b2Joint;
class b2World;

namespace cf {

class LHDictionary;
class LHScene;

class LHJointNodeBase : public Node, public LHNodeProtocol, public LHJointsProtocol {
 public:
  ~LHJointNodeBase() override;

  // Engine init, generic and transformation info, added to the parent, the
  // joint keys. Classes read their own keys after calling this.
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);
  // Creates the joint once both nodes and their bodies exist; true when a
  // joint exists afterwards.
  bool lateLoading() override;
  // Retries late loading while a connected node is still missing.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;
  // The joint goes with the node, before the node leaves its parent.
  void removeFromParentAndCleanup(bool cleanup) override;
  using Node::removeFromParent;

  // The document's class name ("LHRevoluteJoint"), for messages and tools.
  virtual const char* documentType() const = 0;

 protected:
  LHJointNodeBase();
  // Whether late loading still waits for a node to be found.
  virtual bool waitingForNodes() const;
  // Fills the class's definition and creates it with createJoint; anchors
  // are world points in metres. Returns nullptr (after one warning) for
  // settings Box2D would refuse.
  virtual b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                         const b2Vec2& worldAnchorA,
                                         const b2Vec2& worldAnchorB) = 0;
  // Steps shared with the gear joint: both nodes present, their bodies
  // refreshed and found, distinct, in the scene's world. False (with one
  // warning where a document is at fault) otherwise.
  bool connectedBodies(b2World*& world, b2Body*& bodyA, b2Body*& bodyB);
  // The scene the node is loaded into (its parent's, during the load).
  static LHScene* sceneOf(Node* node);
  // Whether every number is finite; otherwise one warning naming `what`.
  bool checkFinite(std::initializer_list<float> values, const char* what);
  // v held to the range, with one warning naming the setting when it was not.
  float limited(float v, physics::Range range, const char* setting) const;
  // A joint axis scaled so that its larger component is ±1: Box2D normalises
  // it in single precision, where a huge axis overflows to no direction.
  static b2Vec2 tamedAxis(Vec2 axis);
};

// What every joint node class would repeat: its factory and its document
// class name. A joint class names itself and its type:
//   class LHWeldJointNode : public LHJointNodeOf<LHWeldJointNode, nodetype::kWeldJoint>
template <class Derived, const char* Type>
class LHJointNodeOf : public LHJointNodeBase {
 public:
  // Adds itself to `parent` and reads its keys; the joint is made by late
  // loading. Autoreleased, or nullptr.
  static Derived* nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
    return LHCreateNode<Derived>(dictionary, parent);
  }
  const char* documentType() const override { return Type; }
};

}  // namespace cf

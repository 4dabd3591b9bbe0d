#pragma once
// Mix-in that gives a document node its Box2D body. Carriers (LHSprite, LHNode,
// LHAsset, LHShape, LHBezier) derive from their engine node class and from this.
//
// Carrier contract:
// - position, rotation and scale setters refresh the body and re-apply each
//   child's own value (runtime/LHBodyCarrier.h implements them for every
//   carrier).
// - updatePosition / updateRotation: set the engine property only (the
//   simulation's result is written back through them).
// - visit: visitPhysicsProtocol() first, then animations, then the engine visit.
// - destructor: shouldRemoveBody() before anything else is torn down.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/math/Geometry.h"

class b2Body;
class b2Shape;
class b2World;
struct b2Vec2;

namespace cf {

class LHBodyShape;
class LHScene;
class Node;
class RefArray;
class LHDictionary;

class LHPhysicsProtocol {
 public:
  LHPhysicsProtocol();
  virtual ~LHPhysicsProtocol();
  LHPhysicsProtocol(const LHPhysicsProtocol&) = delete;
  LHPhysicsProtocol& operator=(const LHPhysicsProtocol&) = delete;

  // --- carrier contract (implemented by each carrier class)
  virtual void updatePosition(const Vec2& position) = 0;
  virtual void updateRotation(float degrees) = 0;

  // --- hooks for carriers whose fixtures come from their own geometry
  // Whole triangles (3 points each, points relative to the node, y up) for
  // shape kind 2; LHShape overrides and returns true. Default: none (false).
  virtual bool physicsTrianglePoints(std::vector<Vec2>& /*points*/) const { return false; }
  // Polyline for shape kind 3 (points relative to the node, y up) and whether
  // it is closed (false for a bezier's line, true for a shape's outline);
  // LHBezier and LHShape override and return true. Default: none (false).
  virtual bool physicsChainPoints(std::vector<Vec2>& /*points*/, bool& /*closed*/) const {
    return false;
  }

  // --- body creation. physics: the node's "nodePhysics" dictionary (null: no
  // body). Call after the node is in its parent and its transform is read.
  void loadPhysicsFromDictionary(const LHDictionary* physics, LHScene* scene);
  void loadPhysicsFromValueMap(const ValueMap& physics, LHScene* scene);

  // The body (owned by the world), or null.
  b2Body* getBox2dBody() const { return body_; }
  // The body of a node that carries the protocol, else null.
  static b2Body* LHGetBox2dBody(Node* node);
  // The node this protocol object belongs to (null if it is not a node).
  static Node* LHGetNode(LHPhysicsProtocol* protocol);
  // The nearest LHAsset from the node itself upward, or null.
  Node* assetParent();
  // Joint nodes (user data) of the body's joints; autoreleased, empty without a body.
  RefArray* jointList();
  // Asks each joint node of jointList() to remove itself; true.
  bool removeAllAttachedJoints();
  // Destroys the body, or marks removal pending while the world is locked.
  void removeBody();
  // From the carrier's destructor: withdraws queued contact reports naming the
  // node and removes the body, unless the whole world is being torn down.
  void shouldRemoveBody();
  // Node to body: moves the body to the node's position and rotation and wakes it.
  void updatePhysicsTransform();
  // Rescales the fixtures to the node's current world scale: all of them, or
  // none when one cannot take the new size (then the previous scale stays the
  // baseline). Refreshes the broad phase and wakes the bodies it touches.
  void updatePhysicsScale();
  // The body's pose as a node transform in game-world points (body at the
  // content centre).
  AffineTransform absoluteTransform();
  // Body to node: writes the body's pose back through updatePosition/Rotation.
  // Also completes a removal that had to wait for the world to unlock.
  void visitPhysicsProtocol();

  bool isRemovalPending() const { return removalPending_; }
  // World scale at which the fixtures were last built or rescaled.
  Vec2 getPreviousScale() const { return previousScale_; }
  // The body's named fixture groups, in creation order.
  const std::vector<RefPtr<LHBodyShape>>& getBodyShapes() const { return bodyShapes_; }

 private:
  // A fixture's shape at a new scale, checked but not yet applied: polygon
  // or chain vertices (a chain's two ghosts last), or a circle's radius.
  struct RescaledFixture {
    b2Shape* shape;
    std::vector<b2Vec2> vertices;
    float radius;
    void apply() const;
  };
  Node* selfNode();
  // The phases of loadPhysicsFromValueMap. createBody is false, with a
  // warning, when the node cannot have a body now.
  bool createBody(const ValueMap& physics, LHScene* scene);
  void createFixtures(const ValueMap& physics, LHScene* scene);
  void createTracedFixtures(const ValueMap& fixture, const ValueMap& physics, LHScene* scene,
                            Vec2 scale);
  void createEditorBodyFixtures(const ValueMap& physics, LHScene* scene, Vec2 scale);
  void keepShape(LHBodyShape* shape);
  // False when a fixture cannot take the scale (nothing is changed).
  bool rescaledFixtures(Vec2 previous, Vec2 scale, std::vector<RescaledFixture>& out) const;
  void refreshBroadPhase();

  bool removalPending_ = false;
  Vec2 previousScale_;
  b2Body* body_ = nullptr;
  b2World* world_ = nullptr;  // the body's world, checked for liveness before use
  std::vector<RefPtr<LHBodyShape>> bodyShapes_;
  Node* node_ = nullptr;  // cached cross-cast of this, filled on first use
  // Whether the parent seen last ends the ancestor walk (is a layer); the
  // per-frame sync asks only when the parent changes.
  Node* checkedParent_ = nullptr;
  bool checkedParentIsLayer_ = false;
};

}  // namespace cf

#pragma once
// The mix-in of every joint node: which two document nodes a joint ties
// together (by unique id) and where (an anchor on each, in node points,
// y down), finding those nodes once the whole document exists, and owning
// the life of the Box2D joint its class creates. The joint's user data is
// the joint node; Box2D owns the joint itself.
//
// A joint is destroyed when its node leaves the tree or is destroyed,
// except while the whole world is being torn down (the world frees it).
// Gear joints that lean on a joint are destroyed before it, since Box2D
// would leave them pointing at freed memory.

#include <string>

#include "engine/math/Geometry.h"

class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;

namespace cf {

class LHDictionary;
class Node;

class LHJointsProtocol {
 public:
  LHJointsProtocol();
  virtual ~LHJointsProtocol();
  LHJointsProtocol(const LHJointsProtocol&) = delete;
  LHJointsProtocol& operator=(const LHJointsProtocol&) = delete;

  // "relativePosA/B" (only when present), "spriteAUUID/BUUID" (a warning
  // naming the joint for each one missing), "collideConnected".
  void loadJointInfoFromDictionary(LHDictionary* dictionary);
  // Looks both nodes up by unique id: below the joint node's parent when
  // that is a document node, then in the whole scene. Only when both ids
  // are set.
  void findConnectedNodes();

  // The anchor on node A / B in that node's points, y up, with its scale;
  // (0,0) while the node is not found.
  Vec2 getLocalAnchorA() const;
  Vec2 getLocalAnchorB() const;
  // The same anchors in the joint node's own space.
  Vec2 getAnchorA() const;
  Vec2 getAnchorB() const;
  bool getCollideConnected() const { return collideConnected_; }

  // Stores the joint and makes the joint node its user data.
  void setJoint(b2Joint* joint);
  // The joint, or nullptr (none made, destroyed, or its world gone).
  b2Joint* getJoint() const;
  // Destroys the joint now (dependent gear joints first); false when there
  // is none or the world is inside its step.
  bool removeJoint();
  // From the joint node's destructor: removeJoint unless the world is being
  // torn down.
  void shouldRemoveJoint();

  // The connected nodes, or nullptr while not found or once gone. Nothing
  // tells the joint when a node without a body is destroyed, so a stored
  // node is handed out (or followed) only while a lookup by its unique id
  // still finds that very node.
  Node* getNodeA() const;
  Node* getNodeB() const;
  const std::string& getNodeAUUID() const { return nodeAUUID_; }
  const std::string& getNodeBUUID() const { return nodeBUUID_; }
  Vec2 getRelativePositionA() const { return relativePosA_; }
  Vec2 getRelativePositionB() const { return relativePosB_; }

  // The node carrying the mix-in (nullptr if it is not a node).
  static Node* LHGetNode(const LHJointsProtocol* protocol);
  // The mix-in of a joint node, or nullptr.
  static LHJointsProtocol* LHGetJointsProtocol(Node* node);

 protected:
  // Whether the last lookup found both nodes (they may have gone since).
  // Cheap and follows nothing, for checks made on every frame.
  bool connectedNodesFound() const;
  // Sets collideConnected and the user data, creates the joint and stores
  // it. Refuses (one line naming the joint, nullptr) while the world is
  // locked.
  b2Joint* createJoint(b2World* world, b2JointDef& def);
  // The scene's world, or nullptr.
  b2World* sceneWorld() const;
  // One diagnostic line naming the joint node.
  void warn(const std::string& message) const;
  // Warns only the first time a given problem is seen, so a joint retried
  // every frame does not flood the log.
  void warnOnce(const std::string& message);

 private:
  bool jointInWorld() const;
  // The node that findConnectedNodes would pick for `uuid` now.
  Node* lookUpNode(const std::string& uuid) const;
  Node* ifStillConnected(Node* stored, const std::string& uuid) const;
  static void destroyGearsUsing(b2World* world, b2Joint* joint);

  b2Joint* joint_ = nullptr;
  std::string nodeAUUID_;
  std::string nodeBUUID_;
  Vec2 relativePosA_;
  Vec2 relativePosB_;
  Node* nodeA_ = nullptr;
  Node* nodeB_ = nullptr;
  bool collideConnected_ = false;
  b2World* world_ = nullptr;  // the joint's world, checked for liveness before use
  std::string lastWarning_;
};

}  // namespace cf

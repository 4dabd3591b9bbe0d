/*
 * Builds a Box2D gear joint from two joints that other nodes own. lateLoading finds the connected
 * nodes and both coupled joint nodes, checks that Box2D will accept their joints, and ends in
 * createJointWithBodies. Until both joints exist, jointsReady_ stays false and waitingForNodes
 * reports that the node is still waiting. The coupled joints must outlive the gear, which is why
 * LHJointsProtocol destroys gears before the joints they use.
 */
#include "runtime/physics/LHGearJointNode.h"

#include <box2d/box2d.h>

#include "runtime/LHDictionary.h"
#include "runtime/LHScene.h"

namespace cf {

LHGearJointNode::LHGearJointNode() = default;

bool LHGearJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  jointAUUID_ = dictionary->stringForKey("jointAUUID");
  jointBUUID_ = dictionary->stringForKey("jointBUUID");
  ratio_ = dictionary->floatForKey("gearRatio");
  return true;
}

// The scene is asked only when the parent is no document node. Unlike lookUpNode in
// LHJointsProtocol, a failed search below the parent does not go on to the scene.
Node* LHGearJointNode::lookUpJointNode(const std::string& uuid) const {
  LHNodeProtocol* where = LHNodeProtocol::LHGetNodeProtocol(getParent());
  if (!where) where = sceneOf(const_cast<LHGearJointNode*>(this));
  return where && !uuid.empty() ? where->getChildNodeWithUUID(uuid) : nullptr;
}

void LHGearJointNode::findConnectedJoints() {
  if (jointAUUID_.empty() || jointBUUID_.empty()) return;
  LHNodeProtocol* where = LHNodeProtocol::LHGetNodeProtocol(getParent());
  if (!where) where = sceneOf(this);
  if (!where) return;
  jointNodeA_ = lookUpJointNode(jointAUUID_);
  jointNodeB_ = lookUpJointNode(jointBUUID_);
}

// A coupled joint node removed by the game leaves the stored pointer
// dangling; it is compared with a fresh lookup, never followed.
Node* LHGearJointNode::getJointNodeA() const {
  return jointNodeA_ && lookUpJointNode(jointAUUID_) == jointNodeA_ ? jointNodeA_ : nullptr;
}

Node* LHGearJointNode::getJointNodeB() const {
  return jointNodeB_ && lookUpJointNode(jointBUUID_) == jointNodeB_ ? jointNodeB_ : nullptr;
}

bool LHGearJointNode::waitingForNodes() const {
  return LHJointNodeBase::waitingForNodes() || !jointsReady_;
}

b2Joint* LHGearJointNode::gearableJoint(Node* jointNode, const std::string& uuid) {
  LHJointsProtocol* joint = LHGetJointsProtocol(jointNode);
  if (!joint) {
    warnOnce("waiting for joint with uuid \"" + uuid + "\", which is not in the scene");
    return nullptr;
  }
  b2Joint* made = joint->getJoint();
  // A coupled joint listed later in the document is made later in the same
  // pass; one that never gets made says why itself.
  if (!made) return nullptr;
  // Box2D's gear joint asserts that both of its joints are of these two types.
  if (made->GetType() != e_revoluteJoint && made->GetType() != e_prismaticJoint) {
    warnOnce("not created: joint \"" + jointNode->getName() +
             "\" is neither a revolute nor a prismatic joint");
    return nullptr;
  }
  return made;
}

bool LHGearJointNode::lateLoading() {
  if (getJoint()) return true;
  findConnectedNodes();
  findConnectedJoints();
  if (jointAUUID_.empty() || jointBUUID_.empty()) {
    warnOnce("not created: it names no two joints to couple");
    return false;
  }
  b2Joint* jointA = gearableJoint(jointNodeA_, jointAUUID_);
  // The second joint is looked at only once the first is usable. warnOnce remembers just the last
  // message, so two missing joints reported in turn would be logged again on every attempt.
  b2Joint* jointB = jointA ? gearableJoint(jointNodeB_, jointBUUID_) : nullptr;
  if (!jointA || !jointB) return false;
  if (jointA == jointB) {
    // Both joints were found, so further waiting cannot help; the flag is set even though the gear
    // is refused.
    jointsReady_ = true;
    warnOnce("not created: both coupled joints are the same joint");
    return false;
  }
  jointsReady_ = true;
  // Box2D drives the second body of each coupled joint and asserts that it
  // can move.
  for (b2Joint* coupled : {jointA, jointB})
    if (coupled->GetBodyB()->GetType() != b2_dynamicBody) {
      warnOnce("not created: the second body of a coupled joint is not dynamic");
      return false;
    }
  b2World* world = nullptr;
  b2Body* bodyA = nullptr;
  b2Body* bodyB = nullptr;
  if (!connectedBodies(world, bodyA, bodyB)) return false;
  // A gear has no anchors of its own, so zero vectors fill the two anchor parameters, which the
  // override ignores.
  return createJointWithBodies(world, bodyA, bodyB, b2Vec2_zero, b2Vec2_zero) != nullptr;
}

b2Joint* LHGearJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                const b2Vec2&, const b2Vec2&) {
  if (!checkFinite({ratio_}, "the gear ratio")) return nullptr;
  b2GearJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  // The stored node pointers can be followed here because lateLoading looked them up and checked
  // their joints earlier in the same call.
  def.joint1 = LHGetJointsProtocol(jointNodeA_)->getJoint();
  def.joint2 = LHGetJointsProtocol(jointNodeB_)->getJoint();
  def.ratio = limited(ratio_, physics::limits::kRatio, "gearRatio");
  return createJoint(world, def);
}

}  // namespace cf

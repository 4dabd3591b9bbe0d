/*
 * Carries a joint node from its document entry to a live Box2D joint and back out again.
 * initWithDictionary only stores ids and anchors; lateLoading later finds the nodes, has
 * connectedBodies vet their bodies, and passes world anchors to the class's createJointWithBodies.
 * visit repeats that step while waitingForNodes holds. Removal from the parent and the destructor
 * both release the joint, and both leave it alone while the world is being torn down.
 */
#include "runtime/physics/LHJointNodeBase.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

LHJointNodeBase::LHJointNodeBase() = default;

LHJointNodeBase::~LHJointNodeBase() {
  // Has to run in this destructor: here the object is still a Node, whereas inside
  // ~LHJointsProtocol the cast to Node would give nullptr and the ownership check would fail.
  shouldRemoveJoint();
}

LHScene* LHJointNodeBase::sceneOf(Node* node) {
  if (!node) return nullptr;
  if (auto* scene = dynamic_cast<LHScene*>(node)) return scene;
  return dynamic_cast<LHScene*>(node->getScene());
}

bool LHJointNodeBase::checkFinite(std::initializer_list<float> values, const char* what) {
  for (float v : values)
    if (!std::isfinite(v)) {
      warnOnce(std::string("not created: ") + what + " is not a finite number");
      return false;
    }
  return true;
}

float LHJointNodeBase::limited(float v, physics::Range range, const char* setting) const {
  const float used = physics::clampToRange(v, range);
  if (used != v) warn(physics::limitedMessage(setting, v, range, used));
  return used;
}

b2Vec2 LHJointNodeBase::tamedAxis(Vec2 axis) {
  const float larger = std::max(std::fabs(axis.x), std::fabs(axis.y));
  // Axes already within ±1 pass through unchanged, while (300,-400) is divided by 400 and becomes
  // (0.75,-1). An infinite component skips the division, which would turn it into NaN.
  if (!(larger > 1.0f) || !std::isfinite(larger)) return b2Vec2(axis.x, axis.y);
  return b2Vec2(axis.x / larger, axis.y / larger);
}

bool LHJointNodeBase::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent,
                     {.joinParent = LHJoinParent::AfterTransform, .children = false});
  loadJointInfoFromDictionary(dictionary);
  return true;
}

bool LHJointNodeBase::waitingForNodes() const {
  return !connectedNodesFound();
}

bool LHJointNodeBase::connectedBodies(b2World*& world, b2Body*& bodyA, b2Body*& bodyB) {
  Node* a = getNodeA();
  Node* b = getNodeB();
  if (!a || !b) {
    // Silent when an id is empty, since there is no uuid to name and an absent key was reported at
    // load. If both nodes are missing, A is the one named.
    if (!getNodeAUUID().empty() && !getNodeBUUID().empty())
      warnOnce("waiting for node with uuid \"" + (a ? getNodeBUUID() : getNodeAUUID()) +
               "\", which is not in the scene");
    return false;
  }
  // Bodies stand where their nodes are before the anchors are taken.
  a->setPosition(a->getPosition());
  b->setPosition(b->getPosition());
  world = sceneWorld();
  bodyA = LHPhysicsProtocol::LHGetBox2dBody(a);
  bodyB = LHPhysicsProtocol::LHGetBox2dBody(b);
  if (!world) {
    warnOnce("not created: the scene has no physics world");
    return false;
  }
  if (!bodyA || !bodyB) {
    warnOnce("not created: node \"" + (bodyA ? b : a)->getName() + "\" has no physics body");
    return false;
  }
  // Two nodes can lead to one body, and Box2D asserts that a joint's bodies differ.
  if (bodyA == bodyB) {
    warnOnce("not created: both ends are the same body");
    return false;
  }
  if (bodyA->GetWorld() != world || bodyB->GetWorld() != world) {
    warnOnce("not created: a connected body belongs to another physics world");
    return false;
  }
  return true;
}

bool LHJointNodeBase::lateLoading() {
  if (getJoint()) return true;
  findConnectedNodes();
  b2World* world = nullptr;
  b2Body* bodyA = nullptr;
  b2Body* bodyB = nullptr;
  if (!connectedBodies(world, bodyA, bodyB)) return false;
  // The body's transform works in metres, so the anchor is converted from points before it is
  // applied. connectedBodies must come first, because it places the bodies.
  b2Vec2 anchorA = bodyA->GetWorldPoint(LHScene::metersFromPoint(getLocalAnchorA()));
  b2Vec2 anchorB = bodyB->GetWorldPoint(LHScene::metersFromPoint(getLocalAnchorB()));
  return createJointWithBodies(world, bodyA, bodyB, anchorA, anchorB) != nullptr;
}

void LHJointNodeBase::visit(Renderer* renderer, const AffineTransform& parentTransform,
                            uint32_t parentFlags) {
  // Only a missing node leads to a retry here. With both nodes found, a refusal for another
  // reason, such as a missing body, is not repeated on each frame by this class.
  if (waitingForNodes()) lateLoading();
  Node::visit(renderer, parentTransform, parentFlags);
}

void LHJointNodeBase::removeFromParentAndCleanup(bool cleanup) {
  // After a successful removal the stored joint is null, so the destructor's later
  // shouldRemoveJoint finds nothing left to destroy.
  if (getParent() && !isB2WorldDirty()) removeJoint();
  Node::removeFromParentAndCleanup(cleanup);
}

}  // namespace cf

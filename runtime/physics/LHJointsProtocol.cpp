/*
 * Ties a joint node to the two nodes it connects and to the b2Joint made for them. Ids read from
 * the dictionary are resolved to nodes by findConnectedNodes, createJoint makes the joint, and
 * removeJoint destroys it. Nodes and joints can disappear without notice, so the getters check the
 * stored pointers against a fresh lookup or the world's joint list before handing them out. The
 * joint's user data holds the owning Node pointer, which both the ownership check and the gear
 * clean-up rely on.
 */
#include "runtime/physics/LHJointsProtocol.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <utility>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHBox2dWorld.h"

namespace cf {

namespace {

LHScene* sceneOfNode(const Node* node) {
  if (!node) return nullptr;
  if (auto* scene = dynamic_cast<LHScene*>(const_cast<Node*>(node))) return scene;
  return dynamic_cast<LHScene*>(node->getScene());
}

// The document's y runs down and node space runs up, hence the minus sign. A relative position of
// (10, 5) on a node scaled by (2, 3) gives (20, -15).
Vec2 localAnchor(const Node* node, Vec2 relative) {
  if (!node) return Vec2();
  return {relative.x * node->getScaleX(), -relative.y * node->getScaleY()};
}

Vec2 anchorInJointSpace(const Node* joint, const Node* node, Vec2 local) {
  if (!joint || !node) return Vec2();
  return joint->convertToNodeSpaceAR(node->convertToWorldSpaceAR(local));
}

}  // namespace

LHJointsProtocol::LHJointsProtocol() = default;
LHJointsProtocol::~LHJointsProtocol() = default;

// A cross-cast: this class is no Node itself, but a concrete joint class derives from both. The
// result is null for an object that is not a node.
Node* LHJointsProtocol::LHGetNode(const LHJointsProtocol* protocol) {
  return dynamic_cast<Node*>(const_cast<LHJointsProtocol*>(protocol));
}

LHJointsProtocol* LHJointsProtocol::LHGetJointsProtocol(Node* node) {
  return dynamic_cast<LHJointsProtocol*>(node);
}

void LHJointsProtocol::loadJointInfoFromDictionary(LHDictionary* dictionary) {
  joint_ = nullptr;
  world_ = nullptr;
  nodeA_ = nodeB_ = nullptr;
  if (!dictionary) return;
  if (dictionary->objectForKey("relativePosA"))
    relativePosA_ = dictionary->pointForKey("relativePosA");
  if (dictionary->objectForKey("relativePosB"))
    relativePosB_ = dictionary->pointForKey("relativePosB");
  const std::string name = dictionary->stringForKey("name");
  using KeyAndId = std::pair<const char*, std::string*>;
  // A missing key leaves its id as it was and logs a warning. While either id is empty,
  // findConnectedNodes does nothing.
  for (auto [key, id] :
       {KeyAndId{"spriteAUUID", &nodeAUUID_}, KeyAndId{"spriteBUUID", &nodeBUUID_}}) {
    if (dictionary->objectForKey(key)) {
      *id = dictionary->stringForKey(key);
    } else {
      logFormat("Physics", "WARNING: Joint %s is not connected to a node",
                inputExcerpt(name).c_str());
    }
  }
  collideConnected_ = dictionary->boolForKey("collideConnected");
}

// The parent's subtree is searched before the whole scene, so if an id occurs in both, the node
// below the parent wins.
Node* LHJointsProtocol::lookUpNode(const std::string& uuid) const {
  Node* self = LHGetNode(this);
  if (!self || uuid.empty()) return nullptr;
  Node* found = nullptr;
  if (LHNodeProtocol* parent = LHNodeProtocol::LHGetNodeProtocol(self->getParent()))
    found = parent->getChildNodeWithUUID(uuid);
  if (!found)
    if (LHScene* scene = sceneOfNode(self)) found = scene->getChildNodeWithUUID(uuid);
  return found;
}

Node* LHJointsProtocol::ifStillConnected(Node* stored, const std::string& uuid) const {
  // Compared, never followed: `stored` may point at freed memory.
  return stored && lookUpNode(uuid) == stored ? stored : nullptr;
}

void LHJointsProtocol::findConnectedNodes() {
  if (nodeAUUID_.empty() || nodeBUUID_.empty()) return;
  if (!LHGetNode(this)) return;
  nodeA_ = lookUpNode(nodeAUUID_);
  nodeB_ = lookUpNode(nodeBUUID_);
}

Node* LHJointsProtocol::getNodeA() const {
  return ifStillConnected(nodeA_, nodeAUUID_);
}

Node* LHJointsProtocol::getNodeB() const {
  return ifStillConnected(nodeB_, nodeBUUID_);
}

Vec2 LHJointsProtocol::getLocalAnchorA() const {
  return localAnchor(getNodeA(), relativePosA_);
}

Vec2 LHJointsProtocol::getLocalAnchorB() const {
  return localAnchor(getNodeB(), relativePosB_);
}

// Goes through world space because the joint node and the connected node can have different
// parents and transforms. If the connected node is gone, the result is (0,0).
Vec2 LHJointsProtocol::getAnchorA() const {
  return anchorInJointSpace(LHGetNode(this), getNodeA(), getLocalAnchorA());
}

Vec2 LHJointsProtocol::getAnchorB() const {
  return anchorInJointSpace(LHGetNode(this), getNodeB(), getLocalAnchorB());
}

// Tests only the stored pointers from the last findConnectedNodes; unlike getNodeA and getNodeB,
// it does not notice a node removed since.
bool LHJointsProtocol::connectedNodesFound() const {
  return nodeA_ && nodeB_;
}

void LHJointsProtocol::setJoint(b2Joint* joint) {
  joint_ = joint;
  world_ = joint ? joint->GetBodyA()->GetWorld() : nullptr;
  // The address stored is that of the Node, not of this protocol part, which can differ under
  // multiple inheritance. destroyGearsUsing casts it straight back to Node*.
  if (joint) joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(LHGetNode(this));
}

bool LHJointsProtocol::jointInWorld() const {
  // Whether the world is alive is settled first, because the walk below reads its joint list.
  if (!joint_ || !LHBox2dWorld::isAlive(world_)) return false;
  // A body destroyed behind the node's back takes its joints with it; the
  // stored pointer is then only trusted if the world still lists it as ours.
  const uintptr_t self = reinterpret_cast<uintptr_t>(LHGetNode(this));
  // The owner is compared as well as the address, since Box2D may reuse a freed joint's memory for
  // another node's joint. The walk costs time in proportion to the number of joints in the world.
  for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
    if (j == joint_) return j->GetUserData().pointer == self;
  return false;
}

b2Joint* LHJointsProtocol::getJoint() const {
  return jointInWorld() ? joint_ : nullptr;
}

// A b2GearJoint keeps pointers to its two joints, so Box2D needs the gear destroyed before either
// of them. Only revolute and prismatic joints can be geared, so other types return at once.
void LHJointsProtocol::destroyGearsUsing(b2World* world, b2Joint* joint) {
  if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint) return;
  for (b2Joint* j = world->GetJointList(); j;) {
    b2Joint* next = j->GetNext();
    if (j->GetType() == e_gearJoint) {
      auto* gear = static_cast<b2GearJoint*>(j);
      if (gear->GetJoint1() == joint || gear->GetJoint2() == joint) {
        auto* node = reinterpret_cast<Node*>(j->GetUserData().pointer);
        LHJointsProtocol* owner = LHGetJointsProtocol(node);
        // Going through the owner also clears its stored pointers; a gear without a matching owner
        // is destroyed directly. Each restart follows a removal, so the list shrinks and the loop
        // ends.
        if (owner && owner->joint_ == j) {
          owner->removeJoint();
        } else {
          world->DestroyJoint(j);
        }
        next = world->GetJointList();  // the list changed; start over
      }
    }
    j = next;
  }
}

bool LHJointsProtocol::removeJoint() {
  if (!jointInWorld()) {
    joint_ = nullptr;
    world_ = nullptr;
    return false;
  }
  // The stored pointers are kept in this case, so the removal can be tried again after the step.
  if (world_->IsLocked()) {
    warn("joint not removed: the physics world is inside its step");
    return false;
  }
  b2Joint* joint = joint_;
  b2World* world = world_;
  // Cleared before anything is destroyed, so this object never holds a freed joint. The local
  // copies carry the work on: gears first, then the joint itself.
  joint_ = nullptr;
  world_ = nullptr;
  destroyGearsUsing(world, joint);
  world->DestroyJoint(joint);
  return true;
}

void LHJointsProtocol::shouldRemoveJoint() {
  auto* protocol = LHNodeProtocol::LHGetNodeProtocol(LHGetNode(this));
  // With the world marked dirty, its joints are freed together with it and must not be destroyed
  // singly.
  if (protocol && protocol->isB2WorldDirty()) return;
  removeJoint();
}

b2Joint* LHJointsProtocol::createJoint(b2World* world, b2JointDef& def) {
  if (!world) return nullptr;
  if (world->IsLocked()) {
    warn("joint not created: the physics world is inside its step");
    return nullptr;
  }
  // The shared settings are written last, over whatever the joint class put in the definition, so
  // collideConnected and the owner are the same for all joint types.
  def.collideConnected = collideConnected_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(LHGetNode(this));
  b2Joint* joint = world->CreateJoint(&def);
  setJoint(joint);
  return joint;
}

b2World* LHJointsProtocol::sceneWorld() const {
  LHScene* scene = sceneOfNode(LHGetNode(this));
  return scene ? scene->getBox2dWorld() : nullptr;
}

void LHJointsProtocol::warn(const std::string& message) const {
  const Node* node = LHGetNode(this);
  logFormat("Physics", "JOINT WARNING: joint \"%s\": %s",
            inputExcerpt(node ? node->getName() : "").c_str(),
            inputExcerpt(message, kExcerptMessageChars).c_str());
}

// Keeps a retry on each visit from flooding the log. Only the latest message is remembered, so the
// sequence A, A, B, A logs three lines.
void LHJointsProtocol::warnOnce(const std::string& message) {
  if (message == lastWarning_) return;
  lastWarning_ = message;
  warn(message);
}

}  // namespace cf

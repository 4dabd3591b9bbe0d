/*
 * Loads skeleton bones and makes skinned nodes follow them. Both setters first change the bone and
 * then call transformConnectedSprites, which places the connected nodes from the bone's world
 * angle and position and goes on to the child bones. Connections start out as names and are
 * resolved during that placement, through the LHBoneNodes container found from the root bone.
 */
#include "runtime/animation/LHBone.h"

#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHNodeTransform.h"
#include "runtime/animation/LHBoneConnection.h"
#include "runtime/animation/LHBoneNodes.h"

namespace cf {

LHBone* LHBone::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHBone>(dictionary, parent);
}

LHBone::LHBone() = default;

LHBone::~LHBone() = default;

bool LHBone::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent);
  maxAngle_ = dictionary->floatForKey("maxAngle");
  minAngle_ = dictionary->floatForKey("minAngle");
  rigid_ = dictionary->boolForKey("rigid");
  connections_ = RefPtr<RefArray>::adopt(new RefArray());
  // Only names and deltas are stored here; the nodes are looked up later. Elements that are not
  // dictionaries yield no connection and are skipped.
  if (LHArray* list = dictionary->arrayForKey("connections"))
    for (std::size_t i = 0; i < list->count(); ++i)
      if (LHBoneConnection* c = LHBoneConnection::createWithDictionary(list->dictAtIndex(i), this))
        connections_->addObject(c);
  return true;
}

bool LHBone::isRoot() const {
  return !getParent() || !dynamic_cast<const LHBone*>(getParent());
}

// The cast holds because isRoot() is false only under an LHBone parent. A plain node between two
// bones ends the climb, making the lower bone a root of its own.
LHBone* LHBone::getRootBone() {
  LHBone* bone = this;
  while (!bone->isRoot()) bone = static_cast<LHBone*>(bone->getParent());
  return bone;
}

LHBoneNodes* LHBone::getRootBoneNodes() {
  return LHNodeProtocol::getFirstChildOfType<LHBoneNodes>(getRootBone());
}

void LHBone::transformConnectedSprites() {
  // Until loading has created the list, the setters move only the bone itself, and child bones are
  // not visited from here.
  if (!connections_) return;
  Node* parent = getParent();
  float boneAngle =
      parent ? LHNodeTransform::convertToWorldAngle(parent, getRotation()) : getRotation();
  Vec2 boneInWorld = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();

  for (const auto& object : *connections_) {
    auto* connection = static_cast<LHBoneConnection*>(object.get());
    // A name that is not found is tried again on the next call. Once found, the fresh deltas
    // replace those read from the document, so this first placement keeps the node where it
    // stands.
    if (!connection->getConnectedNode() && !connection->getNodeName().empty() &&
        connection->getBone()) {
      if (LHBoneNodes* container = getRootBoneNodes())
        if (Node* found = container->getChildNodeWithName(connection->getNodeName())) {
          connection->setConnectedNode(found);
          connection->updateDeltas();
        }
    }
    Node* node = connection->getConnectedNode();
    Node* nodeParent = node ? node->getParent() : nullptr;
    if (!nodeParent) continue;
    Vec2 unit = LHNodeTransform::unitForGlobalPosition(node, boneInWorld);
    // With an unrotated node parent, a node at 50 degrees connected to a bone at 30 has a delta of
    // 20; turning the bone to 45 puts the node at 65.
    float rotation =
        LHNodeTransform::convertToNodeAngle(nodeParent, boneAngle) + connection->getAngleDelta();
    // Turn about the bone's point of the node, then restore its anchor.
    Vec2 anchor = node->getAnchorPoint();
    node->setAnchorPoint(unit);
    node->setRotation(rotation);
    node->setAnchorPoint(anchor);
    // The offset is in the bone's space, so it turns with the bone. The position is written last
    // and settles where the restored anchor lies.
    Vec2 world = convertToWorldSpaceAR(connection->getPositionDelta());
    node->setPosition(nodeParent->convertToNodeSpace(world));
  }

  // Child bones keep their local values, but their world placement moved with this bone, so their
  // nodes must follow too.
  for (Node* child : getChildren())
    if (auto* bone = dynamic_cast<LHBone*>(child)) bone->transformConnectedSprites();
}

void LHBone::setRotation(float degrees) {
  Node::setRotation(degrees);
  transformConnectedSprites();
}

void LHBone::setPosition(const Vec2& position) {
  Node::setPosition(position);
  transformConnectedSprites();
}

void LHBone::visit(Renderer* renderer, const AffineTransform& parentTransform,
                   uint32_t parentFlags) {
  // Runs before drawing so that the new pose shows in the same pass.
  visitActiveAnimation();
  if (renderer) Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf

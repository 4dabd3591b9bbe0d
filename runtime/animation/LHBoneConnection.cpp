/*
 * Holds the offset between a bone and a skinned node. The deltas come from the dictionary at
 * first, and updateDeltas measures them anew from world placements once the bone has set the
 * connected node.
 */
#include "runtime/animation/LHBoneConnection.h"

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeTransform.h"
#include "runtime/animation/LHBone.h"

namespace cf {

namespace {

float worldAngleOf(const Node* node) {
  const Node* parent = node->getParent();
  return parent ? LHNodeTransform::convertToWorldAngle(parent, node->getRotation())
                : node->getRotation();
}

}  // namespace

LHBoneConnection* LHBoneConnection::createWithDictionary(LHDictionary* dictionary, LHBone* bone) {
  RefPtr<LHBoneConnection> connection = RefPtr<LHBoneConnection>::adopt(new LHBoneConnection());
  if (!connection->intWithDictionary(dictionary, bone)) return nullptr;
  return connection.autorelease();
}

bool LHBoneConnection::intWithDictionary(LHDictionary* dictionary, LHBone* bone) {
  if (!dictionary) return false;
  bone_ = bone;
  angleDelta_ = dictionary->floatForKey("angleDelta");
  positionDelta_ = dictionary->pointForKey("positionDelta");
  // Without the key the name stays empty, and the bone then never searches for a node.
  if (dictionary->objectForKey("nodeName")) nodeName_ = dictionary->stringForKey("nodeName");
  return true;
}

void LHBoneConnection::updateDeltas() {
  if (!connectedNode_ || !bone_) return;
  // A plain difference, not wrapped: 350 against 10 gives 340.
  angleDelta_ = worldAngleOf(connectedNode_) - worldAngleOf(bone_);
  // The origin in anchor-relative space is the node's anchor, the same point setPosition places
  // later.
  Vec2 anchorInWorld = connectedNode_->convertToWorldSpaceAR(Vec2(0, 0));
  positionDelta_ = bone_->convertToNodeSpaceAR(anchorInWorld);
}

}  // namespace cf

/*
 * Finds a followed node lazily: a held node wins; otherwise the stored id is searched again on
 * each request until a node turns up, which is then held instead.
 */
#include "runtime/camera/LHFollowedNode.h"

#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

void LHFollowedNode::set(Node* node) {
  node_ = node;
  uuid_.clear();
}

Node* LHFollowedNode::resolve(Node* follower) {
  if (node_ || uuid_.empty()) return node_.get();
  LHScene* scene = LHScene::sceneOfNode(follower);
  if (!scene) return nullptr;
  Node* found = nullptr;
  if (LHGameWorldNode* world = scene->getGameWorldNode())
    found = world->getChildNodeWithUUID(uuid_);
  if (!found) found = scene->getChildNodeWithUUID(uuid_);
  if (found) set(found);
  return found;
}

}  // namespace cf

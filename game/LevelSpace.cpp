/*
 * Converts points between the parent spaces of two nodes by way of world space, and builds the HUD
 * lookup and the scene move on that conversion.
 */
#include "game/LevelSpace.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"

namespace cf {

Vec2 toParentSpaceOf(const Node* node, Vec2 point, const Node* other) {
  const Node* from = node ? node->getParent() : nullptr;
  const Vec2 world = from ? from->convertToWorldSpace(point) : point;
  const Node* to = other ? other->getParent() : nullptr;
  return to ? to->convertToNodeSpace(world) : world;
}

Vec2 hudPoint(const Node* hud, const std::string& childName) {
  const LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(hud);
  Node* child = protocol ? protocol->getChildNodeWithName(childName) : nullptr;
  return child ? toParentSpaceOf(child, child->getPosition(), nullptr) : Vec2();
}

// The target is converted once, at the start, so a parent that moves meanwhile carries the end
// point along.
void moveInScene(Node* node, Vec2 scenePoint, float seconds) {
  node->runAction(MoveTo::create(seconds, toParentSpaceOf(nullptr, scenePoint, node)));
}

}  // namespace cf

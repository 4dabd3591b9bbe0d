/*
 * Stops a level's node tree and physics world, and remembers what it stopped so that release can
 * restart just that. Hold walks the tree from the root and skips the spared subtree; release
 * undoes it and empties the lists for the next hold.
 */
#include "game/LevelFreeze.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

void LevelFreeze::hold(Node* root, Node* spared, LHGameWorldNode* world) {
  if (held_ || !root) return;
  held_ = true;
  root_ = root;
  rootHeld_ = false;
  holdTree(root, spared);
  world_ = world;
  if (world_) world_->setFrozen(true);
}

// A node someone else paused stays paused when the level is let go.
void LevelFreeze::holdNode(Node* node) {
  if (Director::getInstance()->getScheduler()->isTargetPaused(node)) return;
  node->pause();
  // Pausing a node silences its listeners as well, so they are switched back on at once.
  node->getEventDispatcher()->resumeEventListenersForTarget(node);
  // The lists own references, which keep a node removed during the hold valid until release; the
  // root gets a flag instead, as it is not owned.
  if (node == root_)
    rootHeld_ = true;
  else
    nodes_.emplace_back(node);
}

void LevelFreeze::holdTree(Node* node, Node* spared) {
  if (node == spared) return;
  holdNode(node);
  if (auto* animated = dynamic_cast<LHNodeAnimationProtocol*>(node)) {
    LHAnimation* active = animated->getActiveAnimation();
    // An animation already standing still is not recorded, so release does not start it.
    if (active && active->animating()) {
      active->setAnimating(false);
      animations_.emplace_back(active);
    }
  }
  for (Node* child : node->getChildren()) holdTree(child, spared);
}

void LevelFreeze::release() {
  if (!held_) return;
  held_ = false;
  if (world_) world_->setFrozen(false);
  world_ = nullptr;
  if (rootHeld_) root_->resume();
  for (const RefPtr<Node>& node : nodes_) node->resume();
  for (const RefPtr<LHAnimation>& animation : animations_) animation->setAnimating(true);
  nodes_.clear();
  animations_.clear();
}

}  // namespace cf

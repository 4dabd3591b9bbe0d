/*
 * Drives a Box2D world, created on first request, from the per-frame update. Control runs from
 * update to step, which cuts the frame time into sub-steps, and then to afterStep and deliver,
 * which pass the queued contact reports to the scene. Delivery waits until Step has returned,
 * because Box2D does not allow bodies or joints to be created or destroyed inside it. A node being
 * destroyed must first be withdrawn through removeScheduledContactsWithNode.
 */
#include "runtime/physics/LHGameWorldNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHBox2dCollisionHandling.h"
#include "runtime/physics/LHBox2dWorld.h"
#include "runtime/physics/LHPhysicsGuards.h"

namespace cf {

LHGameWorldNode* LHGameWorldNode::nodeWithDictionary(LHDictionary* dict, Node* parent) {
  RefPtr<LHGameWorldNode> node = RefPtr<LHGameWorldNode>::adopt(new LHGameWorldNode());
  if (!node->initWithDictionary(dict, parent)) return nullptr;
  return node.autorelease();
}

LHGameWorldNode::LHGameWorldNode() = default;

LHGameWorldNode::~LHGameWorldNode() {
  // The world takes every body with it; nodes below must not remove theirs
  // one by one (their bodies are about to be freed wholesale).
  markAsB2WorldDirty();
  beginReports_.clear();
  endReports_.clear();
  // Children go while the world still exists, and the dirty mark set above tells them to leave
  // Box2D alone: a joint's shouldRemoveJoint, for one, returns early on it.
  removeAllChildren();
  if (world_) {
    if (LHBox2dCollisionHandling* handler = world_->getCollisionHandler())
      handler->worldWillBeDestroyed();
    world_.reset();
  }
}

bool LHGameWorldNode::initWithDictionary(LHDictionary* dict, Node* parent) {
  if (!Node::init()) return false;
  // Found through the parent because this node is not in the tree yet, and set before the load so
  // that sceneIsLoading works during it.
  scene_ = LHScene::sceneOfNode(parent);
  fixedTimeStep_ = 1.0f / 120.0f;
  minimumTimeStep_ = 1.0f / 600.0f;
  velocityIterations_ = 8;
  positionIterations_ = 8;
  maxSteps_ = 2;
  LHLoadDocumentNode(*this, dict, parent, LHLayerLoadSteps());
  return true;
}

bool LHGameWorldNode::isLHGameWorldNode(const Node* node) {
  return dynamic_cast<const LHGameWorldNode*>(node) != nullptr;
}

b2World* LHGameWorldNode::getBox2dWorld() {
  return getLHBox2dWorld();
}

LHBox2dWorld* LHGameWorldNode::getLHBox2dWorld() {
  if (!world_) {
    if (!scene_) scene_ = dynamic_cast<LHScene*>(getScene());
    world_ = std::make_unique<LHBox2dWorld>(b2Vec2(0, 0), scene_);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    // Forces applied between frames (buoyancy) act on every sub-step; step()
    // clears them once the frame is done.
    world_->SetAutoClearForces(false);
  }
  return world_.get();
}

Vec2 LHGameWorldNode::getGravity() {
  b2Vec2 g = getLHBox2dWorld()->GetGravity();
  return {g.x, g.y};
}

void LHGameWorldNode::setGravity(Vec2 gravity) {
  // NaN or infinity leaves the gravity as it was. Finite values are clamped per axis, so clamping
  // can also change the direction.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
  const physics::Range range = physics::limits::kGravity;
  const b2Vec2 held(physics::clampToRange(gravity.x, range),
                    physics::clampToRange(gravity.y, range));
  if (held.x != gravity.x || held.y != gravity.y) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "PHYSICS WARNING: gravity (%g, %g) m/s² is out of range %g..%g on each axis; "
                  "(%g, %g) is used",
                  double(gravity.x), double(gravity.y), double(range.min), double(range.max),
                  double(held.x), double(held.y));
    physics::logLine(line);
  }
  getLHBox2dWorld()->SetGravity(held);
}

// With the default settings, a dt of 0.009 leaves about 0.0007 after the first cut, below the
// minimum of 1/600, so one sub-step of 0.009 runs. A dt of 1/60 gives two sub-steps of 1/120; a dt
// of 0.05 gives the same two and drops about 0.033. A zero or negative dt runs no sub-step but
// still clears the forces.
void LHGameWorldNode::step(float dt) {
  if (!world_) return;
  float remaining = dt;
  int count = 0;
  while (remaining > 0 && count < maxSteps_) {
    float sub = fixedTimeStep_ < remaining ? fixedTimeStep_ : remaining;
    remaining -= sub;
    if (remaining < minimumTimeStep_) {
      sub += remaining;
      remaining = 0;
    }
    if (subStepObserver_) subStepObserver_(sub);
    world_->Step(sub, velocityIterations_, positionIterations_);
    afterStep(dt);
    ++count;
  }
  world_->ClearForces();
}

void LHGameWorldNode::update(float dt) {
  if (!frozen_) step(dt);
}

void LHGameWorldNode::afterStep(float) {
  deliver(beginReports_, true);
  deliver(endReports_, false);
}

void LHGameWorldNode::deliver(std::vector<LHContactInfo>& reports, bool begin) {
  if (reports.empty()) return;
  // A callback that steps the world or calls afterStep lands here again while a delivery is
  // running. Its reports stay queued for a later call, since delivering_ and its index are in use.
  // Without a scene the queue is emptied so that it cannot grow.
  if (!scene_ || isDelivering_) {
    if (!scene_) reports.clear();
    return;
  }
  // delivering_ is empty here, so the swap also empties the queue. Callbacks may then append to
  // the queue without moving the list being walked.
  delivering_.swap(reports);
  isDelivering_ = true;
  for (deliveringIndex_ = 0; deliveringIndex_ < delivering_.size(); ++deliveringIndex_) {
    const LHContactInfo& report = delivering_[deliveringIndex_];
    Node* a = report.nodeA;
    Node* b = report.nodeB;
    // Skips reports blanked by removeScheduledContactsWithNode, and nodes that an earlier callback
    // took out of their parent.
    if (!a || !b || !a->getParent() || !b->getParent()) continue;
    // Both nodes stay alive for the paired call even if the first destroys one.
    RefPtr<Node> keepA(a), keepB(b);
    if (begin) {
      scene_->didBeginContact(report);
      scene_->didBeginContactBetweenNodes(a, b, report.contactPoint, report.impulse);
    } else {
      scene_->didEndContact(report);
      scene_->didEndContactBetweenNodes(a, b);
    }
  }
  isDelivering_ = false;
  delivering_.clear();
  // Keep the larger buffer for the queue; reports queued meanwhile stay queued.
  if (reports.empty()) reports.swap(delivering_);
}

void LHGameWorldNode::scheduleDidBeginContact(LHContactInfo info) {
  beginReports_.push_back(std::move(info));
}

void LHGameWorldNode::scheduleDidEndContact(LHContactInfo info) {
  endReports_.push_back(std::move(info));
}

// Queued reports are erased, but those in delivering_ are only blanked: erasing there would shift
// the entries under deliveringIndex_ and the reference that deliver holds.
void LHGameWorldNode::removeScheduledContactsWithNode(Node* node) {
  if (!node) return;
  auto names = [node](const LHContactInfo& r) { return r.nodeA == node || r.nodeB == node; };
  for (auto* list : {&beginReports_, &endReports_})
    list->erase(std::remove_if(list->begin(), list->end(), names), list->end());
  // The report in the receiver's hands stays intact; later ones are blanked.
  if (isDelivering_)
    for (std::size_t i = deliveringIndex_ + 1; i < delivering_.size(); ++i)
      if (names(delivering_[i])) delivering_[i].nodeA = delivering_[i].nodeB = nullptr;
}

bool LHGameWorldNode::sceneIsLoading() const {
  return scene_ && scene_->isLoading();
}

void LHGameWorldNode::setPosition(const Vec2& position) {
  if (sceneIsLoading()) return;
  Node::setPosition(position);
}

void LHGameWorldNode::setScale(float s) {
  if (sceneIsLoading()) return;
  Node::setScale(s);
}

void LHGameWorldNode::onEnter() {
  scheduleUpdate();
  Node::onEnter();
}

void LHGameWorldNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                            uint32_t parentFlags) {
  // Children are visited even without a renderer: their visit is where
  // bodies write their pose back to their nodes.
  Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf

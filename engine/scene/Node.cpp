/*
 * Implements the scene tree: parents own their children through counted references, and children
 * point back with a plain pointer. Setters only mark the local transform dirty, and the next read
 * rebuilds it, while displayed colour and opacity are pushed down the tree at once. Entering,
 * leaving, cleaning up and drawing walk a snapshot of the children, so that code run by a child
 * may change the tree meanwhile. Timers, actions and listeners live in the Director's managers,
 * registered with the node as their target, and must be gone before the node is.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <span>

#include "engine/actions/ActionManager.h"
#include "engine/base/CachedCast.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace cf {

namespace {
// Shared by all nodes and raised on each insertion, so siblings with equal z draw in the order
// they were added. Removing a child and adding it again moves it behind its equals in that order.
unsigned g_arrivalCounter = 0;
}

// A snapshot of a node's children for a walk that may change them (a child
// removing a sibling, an animation adding one). While any walk of the node
// runs, children it loses wait in removedDuringWalk_ instead of dying, so
// every pointer in the snapshot stays valid until the walk ends.
//
// The snapshot sits on the stack for the usual few children: every walk of
// every frame, and every node of a tree being let go, would otherwise cost
// an allocation.
class Node::ChildWalk {
 public:
  explicit ChildWalk(Node& parent) : parent_(parent), count_(parent.children_.size()) {
    // Sized once and never grown afterwards, so the pointer into the vector stays valid.
    if (count_ > kOnStack) {
      onHeap_.resize(count_);
      nodes_ = onHeap_.data();
    }
    for (std::size_t i = 0; i < count_; ++i) nodes_[i] = parent.children_[i].get();
    ++parent_.childWalks_;
  }
  ~ChildWalk() {
    // Walks of one node can nest. Only the last to finish releases the removed children, as an
    // outer snapshot may still point at them.
    if (--parent_.childWalks_ > 0) return;
    // Moved out first: a child's destructor may start another walk here.
    std::vector<RefPtr<Node>> removed = std::move(parent_.removedDuringWalk_);
  }
  // A copy would lower the walk count twice, and its nodes_ could point into the other object's
  // stack array.
  ChildWalk(const ChildWalk&) = delete;
  ChildWalk& operator=(const ChildWalk&) = delete;
  std::span<Node* const> nodes() const { return {nodes_, count_}; }

 private:
  static constexpr std::size_t kOnStack = 16;
  Node& parent_;
  std::size_t count_;
  Node* onStack_[kOnStack];
  std::vector<Node*> onHeap_;
  Node** nodes_ = onStack_;
};

Node* Node::create() {
  return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
  for (RefPtr<Node>& child : children_) {
    // A child held elsewhere outlives this node, so its back pointer is cleared before the
    // reference is dropped.
    child->parent_ = nullptr;
    child.reset();
  }
  children_.clear();
  // A node may die without cleanup() (its parent was released): make sure no
  // timer, action or listener keeps pointing at it.
  Director* d = Director::getInstance();
  // Set by cleanup() and reset by scheduling, running an action or pausing, so a node cleaned up
  // and not used since skips these two lookups. Listeners are removed in either case, because
  // cleanup() leaves them alone.
  if (!cleanedUp_) {
    if (d->getScheduler()) d->getScheduler()->unscheduleAllForTarget(this);
    if (d->getActionManager()) d->getActionManager()->removeAllActionsFromTarget(this);
  }
  if (d->getEventDispatcher()) d->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() {
  return true;
}

void Node::setPosition(const Vec2& position) {
  position_ = position;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

void Node::setScaleX(float sx) {
  scaleX_ = sx;
  markTransformDirty();
}

void Node::setScaleY(float sy) {
  scaleY_ = sy;
  markTransformDirty();
}

void Node::setScale(float s) {
  // Sets the values itself rather than through the two-value setter, so
  // subclasses that refresh something on a two-value scale (bodies) are not
  // triggered by a uniform one.
  scaleX_ = scaleY_ = s;
  markTransformDirty();
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint_ = anchor;
  // The anchor in points depends on both size and anchor, so both setters recompute it: a 200 ×
  // 100 node anchored at (0.5, 0.5) gets (100, 50).
  anchorInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  anchorInPoints_ = {size.width * anchorPoint_.x, size.height * anchorPoint_.y};
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}

void Node::setColor(const Color3B& color) {
  color_ = color;
  // White leaves a colour unchanged, so a parent that does not cascade has no influence.
  Color3B parentColor = Color3B::WHITE();
  if (parent_ && parent_->isCascadeColorEnabled()) parentColor = parent_->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  displayedColor_ = {uint8_t(color_.r * parentColor.r / 255),
                     uint8_t(color_.g * parentColor.g / 255),
                     uint8_t(color_.b * parentColor.b / 255)};
  // The push stops at a node that does not cascade; everything below it keeps its displayed
  // colour.
  if (cascadeColor_)
    for (Node* child : getChildren()) child->updateDisplayedColor(displayedColor_);
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  uint8_t parentOpacity = 255;
  if (parent_ && parent_->isCascadeOpacityEnabled()) parentOpacity = parent_->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // Rounded down: 128 under a parent at 128 shows as 16384 / 255 = 64.
  displayedOpacity_ = uint8_t(opacity_ * parentOpacity / 255);
  if (cascadeOpacity_)
    for (Node* child : getChildren()) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadeOpacity_ = enabled;
  uint8_t own = displayedOpacity_;
  // Switching off passes 255 down, which returns the children to their own opacity instead of
  // leaving them dimmed.
  for (Node* child : getChildren()) child->updateDisplayedOpacity(enabled ? own : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
  cascadeColor_ = enabled;
  for (Node* child : getChildren())
    child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE());
}

void Node::setLocalZOrder(int z) {
  if (localZOrder_ == z) return;
  localZOrder_ = z;
  // Only marked here; the parent sorts at its next visit, so many changes in one frame cost one
  // sort.
  if (parent_) parent_->reorderDirty_ = true;
}

void Node::addChild(Node* child) {
  // Null is checked here already because the child's current z is read before the other overload
  // can refuse it.
  addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
  // A child that already has a parent is ignored, not moved: it must be removed from the old
  // parent first.
  if (!child || child->parent_ || child == this) return;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child || child->parent_ || child == this) return;
  // Set after the checks, so a refused child stays untouched, and before insertion, so that the
  // child has its tag when onEnter() runs.
  child->setTag(tag);
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child || child->parent_ || child == this) return;
  child->setName(name);
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  children_.emplace_back(child);
  child->localZOrder_ = z;
  child->orderOfArrival_ = ++g_arrivalCounter;
  // The parent link and the displayed values are in place before the enter calls, since the
  // child's own code may read them.
  child->parent_ = this;
  reorderDirty_ = true;
  if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
  if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
  // Under a parent that is not running, the child waits and enters together with the parent.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Looks at direct children only and returns the first match in their current order.
Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : getChildren())
    if (c->name_ == name) return c;
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : getChildren())
    if (c->tag_ == tag) return c;
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  // Null, or a node that is not a direct child, is ignored.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Held through the calls below, which may take the child off this parent
  // themselves.
  RefPtr<Node> held(child);
  // The exit calls come before cleanup and while parent_ is still set, so the child can still
  // reach its parent in them.
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // onExit or cleanup may have changed the children, or removed this very
  // child already (a node leaving its parent when told it exits): then its
  // reference is gone and there is nothing left to drop.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  child->parent_ = nullptr;
  children_.erase(it);
  // During a walk the reference is kept for the walk to release. Otherwise it goes when `held`
  // leaves scope, which may destroy the child.
  if (childWalks_ > 0) removedDuringWalk_.push_back(std::move(held));
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Takes the last child each time and looks again, because exit code may itself add or remove
// children. Erasing from the back also shifts no other entry.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back().get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  // The parent may hold the last reference, so the node may no longer exist when this returns.
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::sortAllChildren() {
  if (!reorderDirty_) return;
  std::stable_sort(children_.begin(), children_.end(),
                   [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                     // Arrival order breaks ties: children with z 0, -1, 0 end up as the -1 first,
                     // then the two zeros as they were added.
                     if (a->localZOrder_ != b->localZOrder_)
                       return a->localZOrder_ < b->localZOrder_;
                     return a->orderOfArrival_ < b->orderOfArrival_;
                   });
  reorderDirty_ = false;
}

Scene* Node::getScene() const {
  // Climbs to the node without a parent. In a detached subtree that is the subtree's own root,
  // which need not be a Scene.
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return cachedCast<Scene>(const_cast<Node*>(n));
}

AffineTransform Node::getNodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  float x = position_.x, y = position_.y;
  // Position then names the lower-left corner. At x = 10 with the anchor 100 points in, x becomes
  // 110, and the subtraction below brings an unturned, unscaled node back to 10.
  if (ignoreAnchor_) {
    x += anchorInPoints_.x;
    y += anchorInPoints_.y;
  }
  // Clockwise degrees as drawn; the affine rotation is counter-clockwise.
  float rad = -rotation_ * kDegToRad;
  float c = std::cos(rad), s = std::sin(rad);
  // The columns are the node's turned and scaled axes. At 90 degrees c is 0 and s is -1, so the x
  // axis points down, a clockwise turn with y up.
  AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
  // Move the anchor to the origin before turning and scaling.
  t.tx -= t.a * anchorInPoints_.x + t.c * anchorInPoints_.y;
  t.ty -= t.b * anchorInPoints_.x + t.d * anchorInPoints_.y;
  transform_ = t;
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so a point goes through the node's own transform first
  // and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Subtracted after the conversion, as the anchor is measured in this node's own points.
  return convertToNodeSpace(worldPoint) - anchorInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  // The reverse order: the anchor is added while the point is still in node space.
  return convertToWorldSpace(nodePoint + anchorInPoints_);
}

Rect Node::getBoundingBox() const {
  AffineTransform t = getNodeToParentTransform();
  // All four corners are needed, since turning or a negative scale can make any of them the
  // extreme one. A 100 × 50 node turned by 90 degrees gives a 50 × 100 box. Children are not
  // counted.
  Vec2 p[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
               t.apply({contentSize_.width, contentSize_.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Node::onEnter() {
  // Set before the walk: a child added by another child's onEnter() is not in the snapshot, and
  // insertChild() enters it because this node already counts as running.
  running_ = true;
  // A child taken off this node before its turn is off the stage: entering
  // it would leave it running with nothing to make it exit.
  ChildWalk walk(*this);
  for (Node* c : walk.nodes())
    if (c->parent_ == this) c->onEnter();
  // Timers, actions and listeners of this node start again only after the children have entered.
  resume();
}

void Node::onEnterTransitionDidFinish() {
  ChildWalk walk(*this);
  for (Node* c : walk.nodes())
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  ChildWalk walk(*this);
  for (Node* c : walk.nodes()) c->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  // Cleared before the walk, so detachChild() makes no exit calls for a child removed meanwhile.
  // The walk still reaches that child through the snapshot, so it exits once.
  running_ = false;
  ChildWalk walk(*this);
  for (Node* c : walk.nodes()) c->onExit();
}

void Node::cleanup() {
  // Covers timers and actions only; event listeners stay until the destructor.
  stopAllActions();
  unscheduleAllCallbacks();
  cleanedUp_ = true;
  ChildWalk walk(*this);
  for (Node* c : walk.nodes()) c->cleanup();
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
  // A hidden node hides its whole subtree.
  if (!visible_) return;
  uint32_t flags = parentFlags;
  // Must be read before getNodeToParentTransform(), which clears it. The flag is passed on because
  // a moved parent moves its descendants too.
  if (transformDirty_) flags |= kFlagTransformDirty;
  AffineTransform t = parentTransform * getNodeToParentTransform();
  // Sorted before the snapshot is taken, because the split at z 0 below relies on the order.
  sortAllChildren();
  // A child's visit may change the tree (physics removal, animations).
  ChildWalk walk(*this);
  std::span<Node* const> kids = walk.nodes();
  std::size_t i = 0;
  // Children with negative z are drawn behind the node: for z -2, -1, 0, 3 the first two come
  // before draw(), the others after. `i` carries over, so no child is visited twice.
  for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(renderer, t, flags);
  draw(renderer, t, flags);
  for (; i < kids.size(); ++i) kids[i]->visit(renderer, t, flags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

void Node::update(float) {}

void Node::scheduleUpdate() {
  scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
  cleanedUp_ = false;
  // The callback holds a plain `this`, so it must be unscheduled before the node dies; cleanup()
  // or the destructor sees to that. A node that is not running registers as paused, and onEnter()
  // resumes it.
  getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
  getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  // Something is registered again, so the destructor must not skip its lookups.
  cleanedUp_ = false;
  getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
  schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
  schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  getScheduler()->unscheduleAllForTarget(this);
}

Action* Node::runAction(Action* action) {
  // Null is passed back without effect; otherwise the same action is returned, so the caller can
  // go on using it.
  if (!action) return nullptr;
  cleanedUp_ = false;
  getActionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAction(Action* action) {
  getActionManager()->removeAction(action);
}

void Node::stopAllActions() {
  getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
  getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
  return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
  // Counts as use of the managers, so the destructor will clear them again. Removal calls
  // onExit(), which pauses, before cleanup(), so the flag ends up set; the other order would leave
  // it unset.
  cleanedUp_ = false;
  getScheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
  getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  // Also releases what was registered as paused before the node entered.
  getScheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
  getEventDispatcher()->resumeEventListenersForTarget(this);
}

Scheduler* Node::getScheduler() const {
  // Asked of the Director at each call rather than stored in the node. The methods above use the
  // result without a null check, so the managers must exist while nodes schedule or run actions.
  return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
  return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
  return Director::getInstance()->getEventDispatcher();
}

}  // namespace cf

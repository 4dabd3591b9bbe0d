/*
 * Moves one inner container up and down behind a clipped view. Touch and wheel handlers set the
 * container's y directly; while a drag lasts, update() only measures its speed, and once touch_ is
 * cleared it turns that speed into a glide and closes any overscroll. A y of 0 shows the
 * container's bottom and getMinContainerY() its top, so y grows as the content moves up. A new
 * touch, a wheel step and the jumps clear velocity_ and springing_ first, so that update() does
 * not carry on an older movement.
 */
#include "engine/widgets/ScrollView.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/WidgetSupport.h"

namespace cf {

namespace {
constexpr float kStopSpeed = 5.0f;     // points per second
constexpr float kDeceleration = 4.0f;  // fraction of the speed lost per second
constexpr float kSpringRate = 12.0f;   // how fast an overscroll closes, per second
}  // namespace

ScrollView* ScrollView::create() {
  return createAutoreleased<ScrollView>();
}

bool ScrollView::init() {
  if (!Node::init()) return false;
  container_ = Node::create();
  // The two-argument base version: the one-argument one would come back to
  // our own addChild overrides.
  Node::addChild(container_, 0);

  touchListener_ = EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(false);
  touchListener_->setPriorityAboveChildren(true);
  touchListener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  touchListener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  touchListener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  // A cancelled touch ends like a released one: touch_ has to be cleared, or onTouchBegan() would
  // refuse every later touch.
  touchListener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchEnded(t); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);

  mouseListener_ = EventListenerMouse::create();
  mouseListener_->setPriorityAboveChildren(true);
  mouseListener_->onMouseScroll = [this](EventMouse* e) { onScroll(e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouseListener_.get(), this);
  scheduleUpdate();
  return true;
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  container_->setContentSize(
      Size(std::fmax(size.width, view.width), std::fmax(size.height, view.height)));
  jumpToTop();
}

const Size& ScrollView::getInnerContainerSize() const {
  return container_->getContentSize();
}

void ScrollView::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled) {
    // With touch_ cleared, the moves and the release of a finger still down no longer match and
    // are ignored.
    touch_ = nullptr;
    dragging_ = false;
  }
}

float ScrollView::getContainerY() const {
  return container_->getPositionY();
}

float ScrollView::getMinContainerY() const {
  // A view 300 high over a container 1000 high gives -700; a container no taller than the view
  // gives 0, which leaves no room to scroll.
  return std::fmin(0.0f, getContentSize().height - container_->getContentSize().height);
}

void ScrollView::setContainerY(float y) {
  container_->setPosition(0, y);
}

void ScrollView::jumpToTop() {
  velocity_ = 0;
  springing_ = false;
  setContainerY(getMinContainerY());
}

void ScrollView::jumpToBottom() {
  velocity_ = 0;
  springing_ = false;
  setContainerY(0);
}

void ScrollView::addChild(Node* child) {
  container_->addChild(child);
}
void ScrollView::addChild(Node* child, int z) {
  container_->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, int tag) {
  container_->addChild(child, z, tag);
}
void ScrollView::addChild(Node* child, int z, const std::string& name) {
  container_->addChild(child, z, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  // Children added through the overrides above have container_ as their parent, so Node's own
  // removal would look for them in the wrong place.
  if (child && child->getParent() == container_)
    container_->removeChild(child, cleanup);
  else
    Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  container_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (!container_) return;
  const Size inner = container_->getContentSize();
  // The container grows with the view but does not shrink with it: at 400 high it becomes 500 in a
  // view of 500, and stays 500 when the view returns to 300. The y is clamped afterwards because
  // its lower bound depends on both heights.
  container_->setContentSize(
      Size(std::fmax(inner.width, size.width), std::fmax(inner.height, size.height)));
  setContainerY(clampY(getContainerY()));
}

void ScrollView::onEnter() {
  Node::onEnter();
  scheduleUpdate();  // again: a cleanup while off stage drops it
}

void ScrollView::onExit() {
  // The touch is not owned here, so the pointer must not outlive the time on stage.
  touch_ = nullptr;
  dragging_ = false;
  Node::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
  // A touch_ already set turns a second finger away, so one finger at a time moves the list.
  if (!touchEnabled_ || touch_ || direction_ == Direction::NONE || !widgets::isShownOnStage(this))
    return false;
  if (!widgets::containsWorldPoint(this, touch->getLocation())) return false;
  touch_ = touch;
  dragging_ = false;
  velocity_ = 0;  // a touch catches a gliding list
  springing_ = false;
  // lastFrameY_ starts here too, or the first speed measured in update() would include movement
  // from before this touch.
  touchStartY_ = lastFrameY_ = getContainerY();
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  if (touch != touch_) return;
  // Both points are converted to the view's space, where the container's y is measured, so a
  // scaled parent does not change how closely the content follows the finger.
  const float dy =
      convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getStartLocation()).y;
  if (!dragging_) {
    if (std::fabs(dy) <= kDragThreshold) return;
    dragging_ = true;
    getEventDispatcher()->cancelTouchForOtherListeners(touch, touchListener_.get());
  }
  const float raw = touchStartY_ + dy;
  const float bound = clampY(raw);
  // With bouncing on, only half of the part beyond the bound counts: a raw y of 40 has bound 0 and
  // places the container at 20.
  setContainerY(bounce_ ? bound + (raw - bound) * 0.5f : bound);
}

void ScrollView::onTouchEnded(Touch* touch) {
  if (touch != touch_) return;
  touch_ = nullptr;
  if (!dragging_) return;
  dragging_ = false;
  // Released inside the bounds, velocity_ is left as it is for update() to glide with.
  if (outOfBounds()) {
    velocity_ = 0;
    springing_ = true;
  }
}

void ScrollView::onScroll(EventMouse* event) {
  if (!touchEnabled_ || direction_ == Direction::NONE || !widgets::isShownOnStage(this)) return;
  if (!widgets::containsWorldPoint(this, event->getLocation())) return;
  // Turning the wheel away from the user shows what lies above.
  velocity_ = 0;
  springing_ = false;
  // At y -100 a scroll of 1 gives -140, nearer the top. The wheel is clamped even with bouncing
  // on.
  setContainerY(clampY(getContainerY() - event->getScrollY() * kWheelStep));
  event->stopPropagation();
}

void ScrollView::update(float dt) {
  // The speed below is divided by dt.
  if (dt <= 0) return;
  if (touch_) {
    if (dragging_) {
      // Smoothed speed of the finger, kept for the glide after release.
      const float speed = (getContainerY() - lastFrameY_) / dt;
      // Averaging evens out jerky frames: a steady 400 points per second reads 200, 300, then 350.
      // A finger that rests before release halves the value each frame, so little glide remains.
      velocity_ = 0.5f * velocity_ + 0.5f * speed;
      lastFrameY_ = getContainerY();
    }
    return;
  }
  if (velocity_ != 0) {
    float y = getContainerY() + velocity_ * dt;
    // With dt 0.025 a tenth of the speed goes: 600 becomes 540. The cap at 1 makes a frame of a
    // quarter second or more stop the glide instead of reversing it.
    velocity_ -= velocity_ * std::fmin(1.0f, kDeceleration * dt);
    if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    // A glide that crosses a bound ends there. With bouncing on, the overshoot is kept and the
    // spring below starts closing it in this same frame.
    if (y != clampY(y)) {
      if (bounce_) {
        springing_ = true;
      } else {
        y = clampY(y);
      }
      velocity_ = 0;
    }
    setContainerY(y);
  }
  if (springing_) {
    const float y = getContainerY();
    const float target = clampY(y);
    const float next = y + (target - y) * std::fmin(1.0f, kSpringRate * dt);
    // Each step covers only a fraction of the gap (at dt 0.025, 40 points become 28), so the last
    // half point is closed at once; otherwise isMoving() would stay true long after the list looks
    // still.
    if (std::fabs(next - target) < 0.5f) {
      setContainerY(target);
      springing_ = false;
    } else {
      setContainerY(next);
    }
  }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags) {
  widgets::visitClipped(this, renderer, parentTransform, parentFlags);
}

}  // namespace cf

/*
 * Places pages side by side in a container and scrolls by moving that container to -offset_.
 * Touches drag the offset directly; on release a target page is chosen and scrollToPage sets up an
 * animation that update() carries out. The drag, the animation and direct jumps share offset_, so
 * a new touch or a jump stops a running animation first. currentPage_ names the target as soon as
 * a scroll starts, not when it arrives.
 */
#include "engine/widgets/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/WidgetSupport.h"

namespace cf {

PageView* PageView::create() {
  return createAutoreleased<PageView>();
}

bool PageView::init() {
  if (!Node::init()) return false;
  container_ = Node::create();
  addChild(container_);

  listener_ = EventListenerTouchOneByOne::create();
  // Touches are not swallowed, so children still receive them, while the priority lets this view
  // see them first. Children lose a touch only once it becomes a drag.
  listener_->setSwallowTouches(false);
  listener_->setPriorityAboveChildren(true);
  listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  // A cancelled touch settles the pages just as a lifted finger does.
  listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchEnded(t); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
  scheduleUpdate();
  return true;
}

void PageView::addPage(Layout* page) {
  insertPage(page, static_cast<int>(pages_.size()));
}

// A page already in the list is ignored and the index is clamped, so -1 inserts at the front. A
// page of zero size takes the view's size.
void PageView::insertPage(Layout* page, int index) {
  if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
  index = std::clamp(index, 0, static_cast<int>(pages_.size()));
  if (page->getContentSize().isZero()) page->setContentSize(getContentSize());
  container_->addChild(page);
  pages_.insert(pages_.begin() + index, page);
  layoutPages();
}

void PageView::removePage(Layout* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  container_->removeChild(page);
  // Brings the index back into range, then jumps there without animation: removing the last of
  // three pages while it is current leaves index 1.
  currentPage_ = clampIndex(currentPage_);
  layoutPages();
  setCurrentPageIndex(currentPage_);
}

void PageView::removePageAtIndex(int index) {
  if (index >= 0 && index < static_cast<int>(pages_.size())) removePage(pages_[index]);
}

void PageView::removeAllPages() {
  for (Layout* page : pages_) container_->removeChild(page);
  pages_.clear();
  setCurrentPageIndex(0);
}

Layout* PageView::getPage(int index) const {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[index];
}

int PageView::clampIndex(int index) const {
  // The inner max keeps the upper bound from reaching -1 with no pages, which std::clamp does not
  // allow; the result is then 0.
  return std::clamp(index, 0, std::max(0, static_cast<int>(pages_.size()) - 1));
}

// The offset that shows the last page: 600 for three pages 300 wide, and 0 with one page or none.
float PageView::maxOffset() const {
  return std::max(0.0f, (static_cast<float>(pages_.size()) - 1) * pageWidth());
}

void PageView::setCurrentPageIndex(int index) {
  currentPage_ = clampIndex(index);
  animating_ = false;
  offset_ = currentPage_ * pageWidth();
  applyOffset();
}

// Starts from the present offset, so it can follow a drag or replace a running scroll. With zero
// duration animating_ is still set, and the next free update() finishes the move and reports it.
void PageView::scrollToPage(int index, float seconds) {
  currentPage_ = clampIndex(index);
  animFrom_ = offset_;
  animTo_ = currentPage_ * pageWidth();
  animTime_ = 0;
  animDuration_ = animFrom_ == animTo_ ? 0.0f : std::max(0.0f, seconds);
  animating_ = true;
}

void PageView::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled && touch_) {
    // Let go of a drag in progress and settle where it belongs.
    touch_ = nullptr;
    if (dragging_) scrollToPage(currentPage_);
    dragging_ = false;
  }
}

void PageView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  // The container does not exist until init() has made it, and the size may be set earlier.
  // Afterwards a new page width changes every page position and the offset of the current page.
  if (container_) {
    layoutPages();
    setCurrentPageIndex(currentPage_);
  }
}

void PageView::layoutPages() {
  for (std::size_t i = 0; i < pages_.size(); ++i)
    pages_[i]->setPosition(static_cast<float>(i) * pageWidth(), 0);
}

void PageView::applyOffset() {
  container_->setPosition(-offset_, 0);
}

void PageView::onEnter() {
  Node::onEnter();
  scheduleUpdate();  // again: a cleanup while off stage drops it
}

void PageView::onExit() {
  touch_ = nullptr;
  dragging_ = false;
  Node::onExit();
}

bool PageView::onTouchBegan(Touch* touch) {
  // One finger at a time: while touch_ is set, further touches are refused.
  if (!touchEnabled_ || touch_ || pages_.empty() || !widgets::isShownOnStage(this)) return false;
  if (!widgets::containsWorldPoint(this, touch->getLocation())) return false;
  touch_ = touch;
  dragging_ = false;
  touchTime_ = 0;
  // Remembered so that a tap without a drag can resume the scroll it stopped.
  interrupted_ = animating_;
  animating_ = false;  // the finger holds the pages where they are
  touchStartOffset_ = offset_;
  return true;
}

void PageView::onTouchMoved(Touch* touch) {
  if (touch != touch_) return;
  // Both points are converted to node space, so the distance is in the same units as the page
  // width even when the view is scaled.
  const float dx =
      convertToNodeSpace(touch->getLocation()).x - convertToNodeSpace(touch->getStartLocation()).x;
  if (!dragging_) {
    if (std::fabs(dx) <= kDragThreshold) return;
    dragging_ = true;
    // From here the gesture belongs to the pages, so a child listener that also took the touch has
    // it cancelled.
    getEventDispatcher()->cancelTouchForOtherListeners(touch, listener_.get());
  }
  float raw = touchStartOffset_ - dx;
  // Past the first or last page the pages follow the finger at half speed.
  if (raw < 0) raw *= 0.5f;
  // With a maximum of 600, a raw offset of 700 becomes 650; at the other end -80 becomes -40.
  if (raw > maxOffset()) raw = maxOffset() + (raw - maxOffset()) * 0.5f;
  offset_ = raw;
  applyOffset();
}

void PageView::onTouchEnded(Touch* touch) {
  if (touch != touch_) return;
  touch_ = nullptr;
  if (!dragging_) {
    if (interrupted_) scrollToPage(currentPage_);
    return;
  }
  dragging_ = false;
  const float dx =
      convertToNodeSpace(touch->getLocation()).x - convertToNodeSpace(touch->getStartLocation()).x;
  const float w = pageWidth();
  const bool far = std::fabs(dx) > w * 0.25f;
  const bool flick = std::fabs(dx) > kFlickDistance && touchTime_ <= kFlickTime;
  // Counts from the page nearest the offset at touch start, as the touch may have caught the pages
  // in motion: 340 with a width of 300 gives page 1. A drag of -100 exceeds the quarter width of
  // 75 and makes it 2; scrollToPage clamps the result.
  int base = w > 0 ? static_cast<int>(std::lround(touchStartOffset_ / w)) : 0;
  if (far || flick) base += dx < 0 ? 1 : -1;
  scrollToPage(base);
}

void PageView::update(float dt) {
  // Touch time is the sum of frame times, which onTouchEnded compares with the flick limit.
  if (touch_) touchTime_ += dt;
  if (!animating_ || dragging_) return;
  animTime_ += dt;
  const float t = animDuration_ > 0 ? std::min(1.0f, animTime_ / animDuration_) : 1.0f;
  // Cubic ease-out: halfway through the time, 0.875 of the distance is covered.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  // The last step assigns the target itself, so rounding leaves no remainder.
  offset_ = t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * eased;
  applyOffset();
  if (t < 1) return;
  // Cleared before the callback, so a scroll started from inside it is not switched off again.
  animating_ = false;
  if (callback_) {
    RefPtr<PageView> keep(this);  // the callback may remove the view
    callback_(this, EventType::TURNING);
  }
}

void PageView::visit(Renderer* renderer, const AffineTransform& parentTransform,
                     uint32_t parentFlags) {
  widgets::visitClipped(this, renderer, parentTransform, parentFlags);
}

}  // namespace cf

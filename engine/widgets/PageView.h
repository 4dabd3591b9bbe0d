#pragma once
// A horizontally paging view. Pages are Layouts laid side by side, one view
// width apart; the view shows one page at a time and clips to its rectangle.
//
// Touches: the view ranks its touch listener in front of its pages' content
// (EventListener::setPriorityAboveChildren) and never swallows, so controls on
// the pages still get their taps. Once a touch drags sideways past
// kDragThreshold the view takes it over: the controls that claimed it get
// their cancelled callback and the pages follow the finger. On release, a drag
// of more than a quarter of the view's width, or a flick (kFlickDistance
// within kFlickTime), turns one page; anything less snaps back. The view takes
// no touches while it, or one of its parents, is hidden.

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace cf {

class Layout;

class PageView : public Node {
 public:
  enum class EventType { TURNING };
  // Also accepts callables taking (Ref*, EventType).
  using PageViewCallback = std::function<void(PageView*, EventType)>;

  static constexpr float kDragThreshold = 10.0f;  // points
  static constexpr float kFlickDistance = 30.0f;  // points
  static constexpr float kFlickTime = 0.25f;      // seconds
  static constexpr float kTurnDuration = 0.3f;    // seconds

  static PageView* create();
  bool init() override;

  void addPage(Layout* page);
  void insertPage(Layout* page, int index);
  void removePage(Layout* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  const std::vector<Layout*>& getPages() const { return pages_; }
  Layout* getPage(int index) const;

  int getCurrentPageIndex() const { return currentPage_; }
  // Moves to the page at once, without an event.
  void setCurrentPageIndex(int index);
  // Turns to the page in kTurnDuration with an ease-out. TURNING fires once
  // it has come to rest (on the next frame when it is already there).
  void scrollToPage(int index) { scrollToPage(index, kTurnDuration); }
  void scrollToPage(int index, float seconds);
  bool isScrolling() const { return animating_; }

  // Called with TURNING each time the pages come to rest after a swipe (a
  // snap back included) or a requested turn.
  void addEventListener(const PageViewCallback& callback) { callback_ = callback; }

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }

  // How far the pages are shifted left, in points (page i rests at i × width).
  float getScrollOffset() const { return offset_; }

  void setContentSize(const Size& size) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void layoutPages();
  void applyOffset();
  float pageWidth() const { return getContentSize().width; }
  float maxOffset() const;
  int clampIndex(int index) const;

  Node* container_ = nullptr;   // child; holds the pages
  std::vector<Layout*> pages_;  // kept by container_
  RefPtr<EventListenerTouchOneByOne> listener_;
  PageViewCallback callback_;
  int currentPage_ = 0;
  float offset_ = 0;
  bool touchEnabled_ = true;

  bool animating_ = false;
  float animFrom_ = 0, animTo_ = 0, animTime_ = 0, animDuration_ = 0;

  Touch* touch_ = nullptr;  // the touch being followed (kept by the input system)
  bool dragging_ = false;
  bool interrupted_ = false;  // the touch stopped a turn in progress
  float touchTime_ = 0;       // seconds the touch has been down
  float touchStartOffset_ = 0;
};

}  // namespace cf

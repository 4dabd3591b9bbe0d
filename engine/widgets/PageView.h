#pragma once
// A horizontally paging view. Pages are Layouts laid side by side, one view
// width apart; the view shows one page at a time.
//
// Touches: the view ranks its touch listener in front of its pages' content
// (EventListener::setPriorityAboveChildren) and never swallows, so controls on
// the pages still get their taps. Once a touch drags past kDragThreshold the
// view takes it over: the controls that claimed it get their cancelled
// callback and the pages follow the finger. On release a drag of more than a
// quarter page, or a quick flick, turns one page; anything less snaps back.
// The view takes no touches while it, or one of its parents, is hidden.

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace cf {

class Layout;
class Touch;
class EventListenerTouchOneByOne;

class PageView : public Node {
 public:
  enum class EventType { TURNING };
  // Also accepts callables taking (Ref*, EventType).
  using PageViewCallback = std::function<void(PageView*, EventType)>;

  static constexpr float kDragThreshold = 10.0f;  // points
  static constexpr float kTurnDuration = 0.3f;    // seconds

  static PageView* create();
  bool init() override;
  ~PageView() override;

  void addPage(Layout* page);
  void insertPage(Layout* page, int index);
  void removePage(Layout* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  const std::vector<Layout*>& getPages() const { return pages_; }
  Layout* getPage(int index) const;

  int getCurrentPageIndex() const { return currentPage_; }
  // Moves to the page at once (no event).
  void setCurrentPageIndex(int index);
  // Turns to the page in kTurnDuration with an ease-out; the TURNING event
  // fires once it has come to rest (also when it was already there).
  void scrollToPage(int index);
  void scrollToPage(int index, float seconds);
  bool isScrolling() const { return animating_; }

  // Called with TURNING after every swipe or requested turn has come to rest.
  void addEventListener(const PageViewCallback& callback) { callback_ = callback; }

  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }

  void setContentSize(const Size& size) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // How far the pages are shifted left, in points (page i rests at i × width).
  float getScrollOffset() const { return offset_; }

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void layoutPages();
  void applyOffset();
  void finishScroll();
  bool isShownOnStage() const;

  Node* container_ = nullptr;                       // child; holds the pages
  std::vector<Layout*> pages_;                      // kept by container_
  EventListenerTouchOneByOne* listener_ = nullptr;  // kept by the dispatcher
  PageViewCallback callback_;
  int currentPage_ = 0;
  float offset_ = 0;
  bool touchEnabled_ = true;

  bool animating_ = false;
  float animFrom_ = 0, animTo_ = 0, animTime_ = 0, animDuration_ = 0;

  Touch* touch_ = nullptr;  // the touch being tracked, while down
  bool dragging_ = false;
  float touchTime_ = 0;  // seconds the tracked touch has been down
  float dragStartOffset_ = 0;
};

}  // namespace cf

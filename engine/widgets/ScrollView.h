#pragma once
// A vertically scrolling view. Children added to it go into its inner
// container, whose coordinates run from (0, 0) at its lower-left corner; the
// view shows the part of the container that lies over the view's content
// rectangle. Dragging and the scroll wheel move the container between its
// bounds (top of the container at the top of the view, or its bottom at the
// bottom of the view). With bouncing on, a drag may pull past a bound with
// resistance and springs back on release.
//
// Touches: like PageView, the view's listener ranks in front of its content,
// never swallows and takes a touch over (cancelling the content's claims) only
// once it drags past kDragThreshold, so rows keep their taps.
// Clipping is not done here: content outside the view is still drawn.

#include "engine/scene/Node.h"

namespace cf {

class Touch;
class EventMouse;
class EventListenerTouchOneByOne;
class EventListenerMouse;

class ScrollView : public Node {
 public:
  enum class Direction { NONE, VERTICAL };

  static constexpr float kDragThreshold = 10.0f;  // points
  static constexpr float kWheelStep = 40.0f;      // points per wheel step

  static ScrollView* create();
  bool init() override;
  ~ScrollView() override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  Node* getInnerContainer() const { return container_; }
  // Never smaller than the view.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }

  void jumpToTop();
  void jumpToBottom();
  // The container's y position; it lies in [getMinContainerY(), 0].
  float getContainerY() const;
  float getMinContainerY() const;

  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  void setContentSize(const Size& size) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onScroll(EventMouse* event);
  void setContainerY(float y);
  float clampY(float y) const;
  bool isShownOnStage() const;
  bool containsWorldPoint(const Vec2& p) const;

  Node* container_ = nullptr;
  EventListenerTouchOneByOne* touchListener_ = nullptr;
  EventListenerMouse* mouseListener_ = nullptr;
  Direction direction_ = Direction::VERTICAL;
  bool bounce_ = false;
  bool touchEnabled_ = true;

  Touch* touch_ = nullptr;
  bool dragging_ = false;
  float velocity_ = 0;    // points per second, after release
  float lastMoveDy_ = 0;  // last drag step
  float sinceMove_ = 0;   // seconds since the last drag step
  bool springing_ = false;
};

}  // namespace cf

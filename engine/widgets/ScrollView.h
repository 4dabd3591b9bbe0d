#pragma once
// A vertically scrolling view. Children added to it go into its inner
// container, whose coordinates run from (0, 0) at its lower-left corner; the
// view shows the part of the container over its own content rectangle and
// clips drawing to it. Dragging and the scroll wheel move the container
// between its bounds: its top at the view's top (getMinContainerY()) and its
// bottom at the view's bottom (0). A released drag glides on and slows down;
// with bouncing on, a drag may pull past a bound at half speed and springs
// back on release.
//
// Touches: like PageView, the view's listener ranks in front of its content,
// never swallows, and takes a touch over (cancelling the content's claims)
// only once it drags past kDragThreshold, so rows keep their taps. A wheel
// step over the view scrolls it by kWheelStep and is not passed on to
// listeners behind the view.

#include <cmath>

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace cf {

class ScrollView : public Node {
 public:
  enum class Direction { NONE, VERTICAL };

  static constexpr float kDragThreshold = 10.0f;  // points
  static constexpr float kWheelStep = 40.0f;      // points per wheel step

  static ScrollView* create();
  bool init() override;

  // Only vertical scrolling is supported; NONE stops scrolling.
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  Node* getInnerContainer() const { return container_; }
  // Never smaller than the view. Shows the container's top afterwards.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  // Also switches the wheel.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }

  void jumpToTop();
  void jumpToBottom();
  // The container's y position; at rest it lies in [getMinContainerY(), 0].
  float getContainerY() const;
  float getMinContainerY() const;
  bool isMoving() const { return velocity_ != 0 || springing_; }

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
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onScroll(EventMouse* event);
  void setContainerY(float y);
  float clampY(float y) const { return std::fmax(getMinContainerY(), std::fmin(0.0f, y)); }
  bool outOfBounds() const { return getContainerY() != clampY(getContainerY()); }

  Node* container_ = nullptr;
  RefPtr<EventListenerTouchOneByOne> touchListener_;
  RefPtr<EventListenerMouse> mouseListener_;
  Direction direction_ = Direction::VERTICAL;
  bool bounce_ = false;
  bool touchEnabled_ = true;

  Touch* touch_ = nullptr;  // the touch being followed (kept by the input system)
  bool dragging_ = false;
  float touchStartY_ = 0;  // container y when the touch began
  float lastFrameY_ = 0;   // container y at the previous frame, while dragging
  float velocity_ = 0;     // points per second, gliding after a release
  bool springing_ = false;
};

}  // namespace cf

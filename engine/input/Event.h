#pragma once
// Input events handed to listeners by the event dispatcher. Events are plain
// objects, usually on the stack of whoever dispatches them.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class Node;
class Touch;

class Event : public Ref {
 public:
  enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

  Type getType() const { return type_; }
  // Keeps the event from any listener after the current one.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the scene-graph listener being called (null for fixed ones).
  Node* getCurrentTarget() const { return currentTarget_; }

 protected:
  explicit Event(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  static constexpr int MAX_TOUCHES = 15;
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch() : Event(Type::TOUCH) {}
  EventCode getEventCode() const { return code_; }
  void setEventCode(EventCode code) { code_ = code; }
  const std::vector<Touch*>& getTouches() const { return touches_; }
  void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }

 private:
  EventCode code_ = EventCode::BEGAN;
  std::vector<Touch*> touches_;
};

class EventMouse : public Event {
 public:
  enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
  enum class MouseButton {
    BUTTON_UNSET = -1,
    BUTTON_LEFT = 0,
    BUTTON_RIGHT = 1,
    BUTTON_MIDDLE = 2
  };

  explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), mouseType_(type) {}
  MouseEventType getMouseEventType() const { return mouseType_; }

  // Wheel steps; positive y is the wheel turned away from the user.
  void setScrollData(float x, float y) {
    scrollX_ = x;
    scrollY_ = y;
  }
  float getScrollX() const { return scrollX_; }
  float getScrollY() const { return scrollY_; }

  // The cursor in world points.
  void setCursorPosition(const Vec2& worldPoint) { location_ = worldPoint; }
  Vec2 getLocation() const { return location_; }
  float getCursorX() const { return location_.x; }
  float getCursorY() const { return location_.y; }
  // The cursor in window pixels (origin top-left), when known.
  void setLocationInView(const Vec2& windowPoint) { locationInView_ = windowPoint; }
  Vec2 getLocationInView() const { return locationInView_; }

  void setMouseButton(MouseButton button) { button_ = button; }
  MouseButton getMouseButton() const { return button_; }

 private:
  MouseEventType mouseType_;
  MouseButton button_ = MouseButton::BUTTON_UNSET;
  float scrollX_ = 0, scrollY_ = 0;
  Vec2 location_, locationInView_;
};

class EventKeyboard : public Event {
 public:
  // KEY_BACK is another name for KEY_ESCAPE: Escape on a desktop and the
  // device back button arrive as the same key, so code testing either name
  // sees both.
  enum class KeyCode {
    KEY_NONE,
    KEY_ESCAPE,
    KEY_BACK = KEY_ESCAPE,
    KEY_BACKSPACE,
    KEY_TAB,
    KEY_ENTER,
    KEY_KP_ENTER,
    KEY_SPACE,
    KEY_SHIFT,
    KEY_CTRL,
    KEY_ALT,
    KEY_MENU,
    KEY_PAUSE,
    KEY_DELETE,
    KEY_INSERT,
    KEY_HOME,
    KEY_END,
    KEY_PG_UP,
    KEY_PG_DOWN,
    KEY_LEFT_ARROW,
    KEY_RIGHT_ARROW,
    KEY_UP_ARROW,
    KEY_DOWN_ARROW,
    KEY_PLUS,
    KEY_MINUS,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
  };

  EventKeyboard(KeyCode keyCode, bool isPressed)
      : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(isPressed) {}
  KeyCode getKeyCode() const { return keyCode_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode keyCode_;
  bool pressed_;
};

}  // namespace cf

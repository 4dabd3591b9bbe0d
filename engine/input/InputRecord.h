#pragma once
// One touch or key as InputSystem hands it to the listeners: what a replay
// keeps of a player's input, and what it sends again.

#include "engine/input/Event.h"
#include "engine/math/Geometry.h"

namespace cf {

struct InputRecord {
  enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
  Kind kind = Kind::TouchBegan;
  int touchId = 0;  // touches: 0 the mouse, 1 up fingers
  Vec2 point;       // touches: world points (design points of an unmoved scene, y up)
  EventKeyboard::KeyCode key = EventKeyboard::KeyCode::KEY_NONE;  // keys

  bool isTouch() const { return kind <= Kind::TouchCancelled; }
  bool operator==(const InputRecord&) const = default;
};

}  // namespace cf

/*
 * Creates the concrete listeners and their copies. Each clone() starts from its class's create(),
 * takes the common settings from copySettingsTo and copies its own callbacks field by field, so a
 * callback added to a class must be added to its clone() too or copies lose it. Node, priority and
 * registration keep their defaults, so a copy has to be registered itself.
 */
#include "engine/input/EventListener.h"

namespace cf {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
  auto* copy = create();
  copySettingsTo(copy);
  // claimed_ is not copied: the clone starts without claims and ignores the moves of touches the
  // source has claimed.
  copy->swallow_ = swallow_;
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
  auto* copy = create();
  copySettingsTo(copy);
  copy->onTouchesBegan = onTouchesBegan;
  copy->onTouchesMoved = onTouchesMoved;
  copy->onTouchesEnded = onTouchesEnded;
  copy->onTouchesCancelled = onTouchesCancelled;
  return copy;
}

EventListenerMouse* EventListenerMouse::create() {
  return createAutoreleased<EventListenerMouse>();
}

EventListenerMouse* EventListenerMouse::clone() {
  auto* copy = create();
  copySettingsTo(copy);
  copy->onMouseDown = onMouseDown;
  copy->onMouseUp = onMouseUp;
  copy->onMouseMove = onMouseMove;
  copy->onMouseScroll = onMouseScroll;
  return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  return createAutoreleased<EventListenerKeyboard>();
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
  auto* copy = create();
  copySettingsTo(copy);
  copy->onKeyPressed = onKeyPressed;
  copy->onKeyReleased = onKeyReleased;
  return copy;
}

}  // namespace cf

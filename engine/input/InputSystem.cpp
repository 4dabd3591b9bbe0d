#include "engine/input/InputSystem.h"

#include <SDL.h>

namespace cf {

InputSystem* InputSystem::getInstance() {
  static InputSystem instance;
  return &instance;
}

void InputSystem::setPlatformHints() {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}
void InputSystem::handleSDLEvent(const SDL_Event&) {}
void InputSystem::dispatchTouchBegan(int, const Vec2&) {}
void InputSystem::dispatchTouchMoved(int, const Vec2&) {}
void InputSystem::dispatchTouchEnded(int, const Vec2&) {}
void InputSystem::dispatchTouchCancelled(int, const Vec2&) {}
void InputSystem::dispatchScroll(float, const Vec2&) {}
void InputSystem::dispatchKey(EventKeyboard::KeyCode, bool) {}
void InputSystem::dispatchKeyTap(EventKeyboard::KeyCode) {}
void InputSystem::cancelAllTouches() {}
std::size_t InputSystem::getActiveTouchCount() {
  return 0;
}
void InputSystem::reset() {}

}  // namespace cf

/*
 * Turns SDL game controller input into key presses and releases sent through InputSystem, so code
 * that listens for keys works with a pad too. handleSDLEvent() opens and closes pads as they come
 * and go, and passes on buttons and the left stick for open pads. All functions share one map of
 * open pads, keyed by SDL's joystick instance id, which also remembers the direction each stick
 * holds.
 */
#include "engine/input/GameControllers.h"

#include <SDL.h>

#include <map>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/InputSystem.h"

namespace cf {

namespace {

using Key = EventKeyboard::KeyCode;

constexpr int kStickPress = 16384;   // half the travel
constexpr int kStickRelease = 8192;  // a quarter

struct Pad {
  // Owned by the map entry: open() stores it and close() hands it back to SDL.
  SDL_GameController* controller = nullptr;
  int stickX = 0;  // -1, 0, +1
  int stickY = 0;
};

std::map<SDL_JoystickID, Pad>& pads() {
  static std::map<SDL_JoystickID, Pad> open;
  return open;
}

// Several buttons may share a key. Buttons without a mapping give KEY_NONE, which onButton()
// drops.
Key buttonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::KEY_SPACE;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      return Key::KEY_ESCAPE;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::KEY_TAB;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::KEY_LEFT_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::KEY_RIGHT_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::KEY_UP_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::KEY_DOWN_ARROW;
    default:
      return Key::KEY_NONE;
  }
}

void onButton(Uint8 button, bool pressed) {
  const Key key = buttonKey(button);
  if (key == Key::KEY_NONE) return;
  // The left shoulder steps back, as Shift + Tab does.
  const bool back = button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  // Shift has to surround Tab: Shift down, Tab down, then on release Tab up, Shift up. Otherwise
  // Tab would arrive without its modifier.
  if (back && pressed) InputSystem::dispatchKey(Key::KEY_SHIFT, true);
  InputSystem::dispatchKey(key, pressed);
  if (back && !pressed) InputSystem::dispatchKey(Key::KEY_SHIFT, false);
}

// Sends keys only when the direction changes. Going from -1 straight to 1 releases the negative
// key before pressing the positive one, so both are not held at once.
void moveStick(int& held, int now, Key negative, Key positive) {
  if (now == held) return;
  if (held != 0) InputSystem::dispatchKey(held < 0 ? negative : positive, false);
  held = now;
  if (held != 0) InputSystem::dispatchKey(held < 0 ? negative : positive, true);
}

void open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    logFormat("Input", "cannot open game controller %d: %s", deviceIndex, SDL_GetError());
    return;
  }
  // The device index can shift as controllers come and go, while the instance id stays the same
  // for as long as the device is connected.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Creates an empty entry for a new id, so a null controller means it was not open yet.
  Pad& pad = pads()[id];
  if (pad.controller) {  // already open (SDL reports controllers present at start twice)
    // SDL counts opens of the same device, so this returns only the extra one.
    SDL_GameControllerClose(controller);
    return;
  }
  pad.controller = controller;
  const char* name = SDL_GameControllerName(controller);
  logFormat("Input", "game controller connected: %s", name ? name : "unnamed");
}

void close(SDL_JoystickID id) {
  auto found = pads().find(id);
  if (found == pads().end()) return;
  Pad& pad = found->second;
  // Whatever it held is let go.
  moveStick(pad.stickX, 0, Key::KEY_LEFT_ARROW, Key::KEY_RIGHT_ARROW);
  moveStick(pad.stickY, 0, Key::KEY_UP_ARROW, Key::KEY_DOWN_ARROW);
  if (pad.controller) SDL_GameControllerClose(pad.controller);
  // Must come last, since pad refers into this entry.
  pads().erase(found);
  logFormat("Input", "game controller disconnected");
}

}  // namespace

void GameControllers::start() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // Failure is only logged, and the game goes on without controllers.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    logFormat("Input", "no game controllers: %s", SDL_GetError());
}

// The gap between the two thresholds stops a stick near the limit from flickering. After 16384
// gives 1, a drop to 12000 still gives 1, and 8191 gives 0.
int GameControllers::stickDirection(int previous, std::int16_t value) {
  const int v = value;
  if (v >= kStickPress) return 1;
  if (v <= -kStickPress) return -1;
  if (v > -kStickRelease && v < kStickRelease) return 0;
  return previous;
}

void GameControllers::handleSDLEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For this event SDL passes a device index; the removed, button and axis events carry an
      // instance id.
      open(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Input from a pad that is not open here is ignored.
      if (pads().count(e.cbutton.which))
        onButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      auto found = pads().find(e.caxis.which);
      if (found == pads().end()) break;
      Pad& pad = found->second;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        moveStick(pad.stickX, stickDirection(pad.stickX, e.caxis.value), Key::KEY_LEFT_ARROW,
                  Key::KEY_RIGHT_ARROW);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL's y grows downwards
        moveStick(pad.stickY, stickDirection(pad.stickY, e.caxis.value), Key::KEY_UP_ARROW,
                  Key::KEY_DOWN_ARROW);
      break;
    }
    default:
      break;
  }
}

int GameControllers::openCount() {
  return int(pads().size());
}

// Each close() erases its entry, so the loop ends. Held stick directions are released on the way.
void GameControllers::stop() {
  while (!pads().empty()) close(pads().begin()->first);
}

}  // namespace cf

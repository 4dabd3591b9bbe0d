#pragma once
// Turns SDL input into engine events on the director's event dispatcher.
//
// - The left mouse button is touch id 0 (down, motion while held, up).
// - Real fingers are touches with ids from 1 up, kept while the finger is down.
// - SDL's synthetic copies (mouse events made from fingers, fingers made from
//   the mouse) are dropped, so one tap is handled once.
// - The wheel becomes an EventMouse MOUSE_SCROLL at the cursor.
// - Keys become EventKeyboard presses and releases (key repeats are dropped);
//   Escape and the device back button both arrive as KEY_BACK (== KEY_ESCAPE).
// - Game controllers become keys too (GameControllers.h).
// Window pixels become world points through Director::convertToGL.
//
// The dispatch* entries take world points directly, for tests and scripts.
// Everything is static; getInstance() exists for call sites that prefer it.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/input/Event.h"
#include "engine/input/InputRecord.h"
#include "engine/math/Geometry.h"

union SDL_Event;

namespace cf {

class InputSystem {
 public:
  static InputSystem* getInstance();

  // Mouse events an input script pushes carry this `which`. Each is played at
  // the exact world point the script queued for it: the window-pixel
  // position SDL carries rounds the point to the window's grid, so a replay
  // would drop its shapes a fraction of a point apart in every window size
  // and, in a level sensitive to that, end differently.
  static constexpr std::uint32_t kScriptPointerId = 0x5C21;
  static void queueScriptPointer(const Vec2& worldPoint);

  // Hints that must be set before SDL_Init (traps the Android back button).
  static void setPlatformHints();
  static void handleSDLEvent(const SDL_Event& event);

  static void dispatchTouchBegan(int id, const Vec2& worldPoint);
  static void dispatchTouchMoved(int id, const Vec2& worldPoint);
  static void dispatchTouchEnded(int id, const Vec2& worldPoint);
  static void dispatchTouchCancelled(int id, const Vec2& worldPoint);
  // scrollY > 0: the wheel turned away from the user.
  static void dispatchScroll(float scrollY, const Vec2& worldPoint);
  static void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
  // A press followed by a release.
  static void dispatchKeyTap(EventKeyboard::KeyCode key);

  // Replays. The observer is told every touch and key the listeners are
  // sent, as it is sent (a level records its attempt). While a diversion is
  // set, touches and keys from the player (devices, scripts, the dispatch
  // entries above) go to it instead, before any touch is tracked: only
  // replay() reaches the listeners then, so a watched run plays as it was
  // recorded whatever the player does. Set either to nullptr to end it.
  using InputHook = std::function<void(const InputRecord&)>;
  static void setObserver(InputHook observer);
  static void setDiversion(InputHook sink);
  static bool isDiverted();
  // Sends `input` to the listeners as if the player had given it, past a
  // diversion.
  static void replay(const InputRecord& input);

  // Cancels every touch that is down (focus lost, scene reset).
  static void cancelAllTouches();
  static std::size_t getActiveTouchCount();
  // Forgets every touch without telling anyone (tests).
  static void reset();

 private:
  InputSystem() = default;
};

}  // namespace cf

#pragma once
// Game controllers (SDL's game controller interface) played as the keyboard:
// every controller plugged in is opened, also while the game runs, and its
// buttons and left stick become key presses and releases, so whatever
// answers keys answers a gamepad the same way.
//
//   A                      Space        B, Back, Start   Escape
//   right shoulder         Tab          left shoulder    Shift + Tab
//   d-pad, left stick      the arrows
//
// A stick counts as pressed past half its travel and as released back
// inside a quarter of it, so it does not flicker at the threshold.

#include <cstdint>

union SDL_Event;

namespace cf {

class GameControllers {
 public:
  // Starts SDL's controller subsystem; a machine without one logs a line and
  // plays on without controllers.
  static void start();
  // Handles controller events (added, removed, buttons, axes); others are ignored.
  static void handleSDLEvent(const SDL_Event& event);
  // A stick's new position on one axis: -1, 0 or +1 once the hysteresis
  // settles, from the direction it held before. Exposed for tests.
  static int stickDirection(int previous, std::int16_t value);
  static int openCount();
  // Closes every controller (end of the game).
  static void stop();
};

}  // namespace cf

#pragma once
// A director on an offscreen frame, without a window or the application's
// loop, for the programs that drive the engine by hand: the tests, the
// benchmarks and the doctree tool. It stays in the engine because the tool
// ships with the game and must not link test code.

namespace cf {

// Starts SDL with the dummy video and audio drivers (unless the environment
// names others), resets the director (no scene, no timers, actions or
// listeners) and gives it a headless view of widthPx × heightPx with no
// design resolution (the window size is then the frame size). Callable
// before every test; the view is reused while the size stays the same.
// False (with one log line) when SDL cannot provide the frame.
bool initHeadlessDirector(int widthPx, int heightPx);

}  // namespace cf

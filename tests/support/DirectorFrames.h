#pragma once
// The game's fixed frame step, and frames of the director at that step as
// the application's loop runs them: game time advances, then the tree is
// drawn.

#include "engine/core/Director.h"

namespace cf::test {

constexpr float kFrameSeconds = 1.0f / 60.0f;

inline void runFrames(int n, float seconds = kFrameSeconds) {
  for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(seconds);
}

}  // namespace cf::test

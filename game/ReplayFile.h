#pragma once
// The text of a kept run (ReplayRun.h), one item a line:
//
//   cairnfall replay 1
//   level 3
//   build 0f3a...                    16 hex digits each
//   content 9b21...
//   outcome 10425 1 1 47             score, stars, of stars, seconds left
//   events 8
//   181 down 0 615 110               frame, what, touch id, x, y
//   196 move 0 615.5 110
//   211 up 0 615.5 110               (down, move, up, cancel)
//   240 press 6                      frame, press or release, key code
//   end
//
// Points are written so that they read back to the same float. Reading is
// strict: a file the game did not write whole (cut short, edited, another
// version) is refused with one line saying where, never half read.

#include <string>
#include <string_view>

#include "game/ReplayRun.h"

namespace cf::replay {

std::string formatRun(const ReplayRun& run);
// False with "line N: what is wrong" in `error` when `text` is not a whole,
// sound run within the bounds of ReplayRun.h (`out` is then unspecified).
bool parseRun(std::string_view text, ReplayRun& out, std::string* error);

}  // namespace cf::replay

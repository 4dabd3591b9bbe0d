#pragma once
// Scripted input for reproducible runs (--script FILE).
//
// One event per line, blank lines and lines starting with '#' are ignored:
//
//   TIME down X Y              press the pointer (mouse button, touch id 0)
//   TIME move X Y              move the pointer (dragging while pressed)
//   TIME up X Y                release the pointer
//   TIME tap X Y               down at TIME, up 0.1 s later at the same point
//   TIME finger ID down X Y    a second (or third...) finger; ID 0..99; also
//   TIME finger ID move X Y    move and up. Each finger is its own touch.
//   TIME finger ID up X Y
//   TIME scroll DY [X Y]       mouse wheel by DY notches (positive: away from
//                              the user), at X Y or where the pointer last was
//   TIME key down NAME         press a key; NAME is escape, back, space,
//   TIME key up NAME           enter, tab, backspace, left, right, up, down,
//                              a..z or 0..9
//   TIME quit                  close the game (as the window's close button)
//
// TIME is seconds of game time (a decimal number from 0 to 86400, one day);
// times never decrease from line to line. X Y are design points with the
// origin at the lower-left corner and y up — the same numbers as world
// positions of an unmoved scene — so a script works at every window size.
// Words may be separated by any spaces or tabs; a trailing "# comment" is
// allowed. A script holds at most 4 MiB and 100,000 events (RunLimits.h).
//
// Timing: an event with time T is delivered before the first frame whose
// start time (frame index × frame seconds) reaches T (within 0.1 ms).

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"

namespace cf {

struct ScriptEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    FingerDown,
    FingerMove,
    FingerUp,
    Scroll,
    KeyDown,
    KeyUp,
    Quit
  };
  double time = 0;
  Kind kind = Kind::PointerDown;
  Vec2 point;             // design points, y up
  bool hasPoint = false;  // false only for scroll without a position
  int finger = 0;         // finger events
  float scrollY = 0;      // scroll
  int keyCode = 0;        // SDL key code of key events
  std::string keyName;    // as written, lower case
  int line = 0;           // 1-based line in the file
};

struct InputScript {
  std::vector<ScriptEvent> events;  // sorted by time, file order for equal times
  // Time of the last event (a tap counts its release); 0 when empty.
  double endTime() const { return events.empty() ? 0.0 : events.back().time; }
};

// Seconds between a tap's press and its release.
constexpr double kScriptTapSeconds = 0.1;

// Parses script text. On failure returns false and sets `error` to one line
// "NAME:LINE: what is wrong" (quoted words cut and escaped, InputExcerpt.h).
bool parseInputScript(std::string_view text, const std::string& name, InputScript& out,
                      std::string* error);
// Reads a regular file of at most RunLimits' script size and parses it;
// folders, devices and pipes are refused with "PATH: cannot read the script: why".
bool loadInputScript(const std::string& path, InputScript& out, std::string* error);

// SDL key code for a script key name, 0 when unknown.
int scriptKeyCode(std::string_view name);

}  // namespace cf

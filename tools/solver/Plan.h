#pragma once
// A player's decisions for one level, as the solver tries them: which queued
// shape goes where and when, and when a pump is held. A plan becomes an
// input script the game reads (--script), so what the solver played is what
// the game replays.

#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/math/Geometry.h"

namespace cf::solver {

// A held shape sits this far above the finger.
constexpr float kFingerOffset = 150;
// A press waits this long for the held shape to fly up to the finger
// (0.25 s) before the finger lets go at the same place.
constexpr double kHoldSeconds = 0.5;

struct PlanStep {
  enum class Kind { Drop, Pump };
  Kind kind = Kind::Drop;
  double press = 0;    // game seconds when the finger goes down
  double release = 0;  // and when it lifts
  // Drop: where the shape's centre is let go; Pump: where the pump is
  // touched. Scene points, y up.
  Vec2 at;
  std::string what;  // the shape's node name, or "pump", for the comments
};

struct Plan {
  std::vector<PlanStep> steps;
  int drops() const;
  // Every drop moved by `shift` (pump touches stay).
  Plan shifted(Vec2 shift) const;
};

// Game seconds rounded up to the script's tenth of a second.
double roundUpToTenth(double seconds);

// The events of `plan`, one line each, in the script format (finger points:
// a drop's press is kFingerOffset below where the shape is let go).
std::string scriptEvents(const Plan& plan);
// A whole script in the house style: a header of comment lines (`header`,
// each line prefixed with "# "), then the events with a comment per line.
std::string scriptText(const Plan& plan, const std::vector<std::string>& header);

// The plan of a written script (a committed solution): each press and its
// release is one step, a pump touch where it lands within `pumpReach` points
// of one of `pumps`, a drop otherwise (let go where the finger lifts, the
// held shape kFingerOffset above it; drags between are not replayed). False
// with one line in `error` for a script the solver cannot replay (keys,
// second fingers, a press without its release).
bool planFromScript(const std::string& path, const std::vector<Vec2>& pumps, Plan& out,
                    std::string* error);

}  // namespace cf::solver

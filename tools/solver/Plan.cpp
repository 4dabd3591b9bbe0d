/*
 * Converts between a plan of drops and pump holds and the input script the game reads. Writing
 * turns each step into a press and a release at one finger point; reading pairs each press with
 * the release that follows and rebuilds the step. A drop is stored as the shape's centre, so the
 * finger offset is subtracted on the way out and added back on the way in.
 */
#include "tools/solver/Plan.h"

#include <cmath>
#include <cstdio>

namespace cf::solver {

namespace {

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

std::string point(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", int(std::lround(v)));
  return text;
}

Vec2 fingerOf(const PlanStep& step) {
  return step.kind == PlanStep::Kind::Drop ? Vec2(step.at.x, step.at.y - kFingerOffset) : step.at;
}

// Pads the time to at least five characters and starts the comment at column 22 or four blanks on,
// whichever is further. "up" gets two more blanks than "down", so the coordinates line up.
void line(std::string& out, double time, const char* verb, Vec2 at, const std::string& comment) {
  std::string l = number(time);
  l.resize(std::max<std::size_t>(l.size() + 1, 5), ' ');
  l += verb;
  l += verb[0] == 'u' ? "   " : " ";
  l += point(at.x) + " " + point(at.y);
  if (!comment.empty()) {
    l.resize(std::max<std::size_t>(l.size() + 4, 22), ' ');
    l += "# " + comment;
  }
  out += l + "\n";
}

}  // namespace

int Plan::drops() const {
  int n = 0;
  for (const PlanStep& s : steps) n += s.kind == PlanStep::Kind::Drop;
  return n;
}

Plan Plan::shifted(Vec2 shift) const {
  Plan p = *this;
  for (PlanStep& s : p.steps)
    if (s.kind == PlanStep::Kind::Drop) s.at = s.at + shift;
  return p;
}

double roundUpToTenth(double seconds) {
  return std::ceil(seconds * 10.0 - 1e-6) / 10.0;
}

// Leaves out the step names, so plans that differ only in those give equal text.
std::string scriptEvents(const Plan& plan) {
  std::string out;
  for (const PlanStep& s : plan.steps) {
    line(out, s.press, "down", fingerOf(s), {});
    line(out, s.release, "up", fingerOf(s), {});
  }
  return out;
}

std::string scriptText(const Plan& plan, const std::vector<std::string>& header) {
  std::string out;
  for (const std::string& h : header) out += h.empty() ? "#\n" : "# " + h + "\n";
  for (const PlanStep& s : plan.steps) {
    if (s.kind == PlanStep::Kind::Drop) {
      line(out, s.press, "down", fingerOf(s),
           s.what + ", dropped at (" + point(s.at.x) + "," + point(s.at.y) + ")");
      line(out, s.release, "up", fingerOf(s), {});
    } else {
      line(out, s.press, "down", fingerOf(s), "hold the pump...");
      line(out, s.release, "up", fingerOf(s), "...and let go");
    }
  }
  return out;
}

bool planFromScript(const std::string& path, const std::vector<Vec2>& pumps, Plan& out,
                    std::string* error) {
  constexpr float kPumpReach = 50;
  InputScript script;
  if (!loadInputScript(path, script, error)) return false;
  out.steps.clear();
  bool pressed = false;
  double pressAt = 0;
  Vec2 pressPoint;
  for (const ScriptEvent& e : script.events) {
    using Kind = ScriptEvent::Kind;
    const std::string where = path + ":" + std::to_string(e.line) + ": ";
    if (e.kind == Kind::PointerMove) continue;
    if (e.kind == Kind::PointerDown && !pressed) {
      pressed = true;
      pressAt = e.time;
      pressPoint = e.point;
      continue;
    }
    if (e.kind == Kind::PointerUp && pressed) {
      pressed = false;
      PlanStep step{
          PlanStep::Kind::Drop, pressAt, e.time, {e.point.x, e.point.y + kFingerOffset}, "shape"};
      // The press point decides the kind, so the finger may slide before it lifts. With several
      // pumps in reach the last one listed wins, and the step takes the pump's own position, not
      // the touch.
      for (const Vec2& pump : pumps)
        if (pressPoint.distance(pump) <= kPumpReach)
          step = {PlanStep::Kind::Pump, pressAt, e.time, pump, "pump"};
      out.steps.push_back(step);
      continue;
    }
    if (error) *error = where + "only presses and releases of one pointer can be replayed";
    return false;
  }
  if (pressed) {
    if (error) *error = path + ": the last press is never released";
    return false;
  }
  return true;
}

}  // namespace cf::solver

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

}  // namespace cf::solver

#include "runtime/physics/LHRopeCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Angles.h"
#include "runtime/LHUtils.h"

namespace cf::rope {

namespace {

constexpr double kTolerance = 1e-6;
// Added to the distance between the ends when the rope is not longer, so a
// taut rope still has a (nearly flat) curve to follow.
constexpr double kTautSlack = 0.01;
// Steps across a rope: the document's count held to a range that draws a
// curve and stays cheap (a non-positive count has no finite step).
constexpr float kMinSegments = 1.0f;
constexpr float kMaxSegments = 512.0f;

struct Frame {
  Vec2 centre;
  double c = 1, s = 0;
  Vec2 into(Vec2 p) const { return turn(p, s); }
  Vec2 back(Vec2 p) const { return turn(p, -s); }

 private:
  Vec2 turn(Vec2 p, double sine) const {
    if (sine == 0 && c == 1) return p;
    double x = p.x - centre.x, y = p.y - centre.y;
    return {float(centre.x + x * c - y * sine), float(centre.y + x * sine + y * c)};
  }
};

bool finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Catenary samples from x1 to x2 in the gravity frame, turned back into the
// scene frame. Nothing when the numbers give no curve (ends one above the
// other, or beyond what doubles hold).
void appendCurve(Vec2 p1, Vec2 p2, double length, float segments, const Frame& frame,
                 std::vector<Vec2>& out) {
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  const double dx = x2 - x1, dy = y2 - y1;
  if (!(dx > 0)) return;
  const double k = std::sqrt(length * length - dy * dy) / dx;
  if (!std::isfinite(k) || !(k > 1)) return;
  const double p[5] = {x1, y1, x2, y2, length};
  const double root =
      bisection(std::log(k + std::sqrt(k * k - 1)), std::sqrt(6 * (k - 1)), kTolerance, f, p);
  const double a = dx / (2 * root);
  const double x0 = x1 + dx / 2 - a * asinh((dy / (2 * a)) / std::sinh(dx / (2 * a)));
  const double y0 = y1 - a * (std::cosh((x1 - x0) / a) - 1);
  if (!std::isfinite(a) || !std::isfinite(x0) || !std::isfinite(y0)) return;
  const double c[3] = {x0, y0, a};
  const double step = dx / double(std::clamp(segments, kMinSegments, kMaxSegments));
  // x is kept in single precision: the last step may land just short of x2.
  for (float x = p1.x; x < p2.x; x = float(double(x) + step)) {
    Vec2 point = frame.back(Vec2(x, float(fcat(x, c))));
    const bool repeat = !out.empty() && out.back() == point;
    out.push_back(point);
    if (repeat) return;  // a step too small to move x any more
  }
}

Vec2 truncated(Vec2 p) {
  return {std::trunc(p.x), std::trunc(p.y)};
}

}  // namespace

double f(double x, const double* p) {
  return std::sinh(x) / x - std::sqrt(p[4] * p[4] - (p[3] - p[1]) * (p[3] - p[1])) / (p[2] - p[0]);
}

double fcat(double x, const double* p) {
  return p[1] + p[2] * (std::cosh((x - p[0]) / p[2]) - 1);
}

double bisection(double lo, double hi, double tolerance, double (*function)(double, const double*),
                 const double* p) {
  double fLo = function(lo, p);
  while (std::fabs(hi - lo) > tolerance) {
    const double mid = (lo + hi) / 2;
    const double fMid = function(mid, p);
    if (fMid == 0) return mid;
    if (fMid * fLo < 0) {
      hi = mid;
    } else {
      lo = mid;
      fLo = fMid;
    }
  }
  return (lo + hi) / 2;
}

double asinh(double x) {
  return std::log(x + std::sqrt(x * x + 1));
}

RopePoints ropePoints(Vec2 a, Vec2 b, float length, float segments, int gravityAngleDegrees) {
  RopePoints result;
  if (!finite(a) || !finite(b)) return result;
  const double radians = radiansFromDegrees(gravityAngleDegrees);
  Frame frame{(a + b) * 0.5f, std::cos(radians), std::sin(radians)};
  Vec2 p1 = frame.into(a), p2 = frame.into(b);
  Vec2 first = a, last = b;
  if (p1.x > p2.x) {
    std::swap(p1, p2);
    std::swap(first, last);
    result.swapped = true;
  }
  const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  double used = length;
  if (!(used > distance)) used = distance + kTautSlack;
  if (std::isfinite(used) && std::isfinite(segments))
    appendCurve(p1, p2, used, segments, frame, result.points);

  std::vector<Vec2>& points = result.points;
  const Vec2 previous = points.empty() ? Vec2() : points.back();
  if (truncated(last) != truncated(previous)) points.push_back(last);
  if (!result.swapped && !points.empty() && points.front() != first)
    points.insert(points.begin(), first);
  return result;
}

std::array<Vec2, 4> thickLinePoints(Vec2 s, Vec2 e, float thickness) {
  Vec2 left(s.y - e.y, e.x - s.x);
  Vec2 right = -left;
  auto offset = [thickness](Vec2 v) {
    if (!(LHUtils::LHPointLength(v) > 0)) return Vec2();
    return LHUtils::LHPointScaled(LHUtils::LHPointNormalize(v), thickness * 0.5f);
  };
  left = offset(left);
  right = offset(right);
  return {e + right, e + left, s + right, s + left};
}

std::vector<std::array<Vec2, 2>> shapePoints(const std::vector<Vec2>& points, float thickness,
                                             bool swapped) {
  std::vector<std::array<Vec2, 2>> pairs;
  if (points.size() < 2) return pairs;
  pairs.reserve(points.size());
  auto pair = [swapped](Vec2 left, Vec2 right) {
    return swapped ? std::array<Vec2, 2>{right, left} : std::array<Vec2, 2>{left, right};
  };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const std::array<Vec2, 4> quad = thickLinePoints(points[i], points[i + 1], thickness);
    pairs.push_back(pair(quad[3], quad[2]));
    // The last segment closes the strip at its end as well, so the strip
    // follows every point of the rope.
    if (i + 2 == points.size()) pairs.push_back(pair(quad[1], quad[0]));
  }
  return pairs;
}

}  // namespace cf::rope

#pragma once
// The geometry of a hanging rope: the catenary through two end points for a
// given rope length, and the outline of the textured strip drawn along it.
// Plain functions on points, recomputed every frame for every drawn rope.

#include <array>
#include <vector>

#include "engine/math/Geometry.h"

namespace cf::rope {

// sinh(x) / x − √(L² − (y2 − y1)²) / (x2 − x1), p = (x1, y1, x2, y2, L): its
// root gives the catenary's shape for the rope length.
double f(double x, const double* p);
// The catenary y0 + a·(cosh((x − x0) / a) − 1), p = (x0, y0, a).
double fcat(double x, const double* p);
// Root of `function` between lo and hi by halving, to `tolerance`.
double bisection(double lo, double hi, double tolerance, double (*function)(double, const double*),
                 const double* p);
double asinh(double x);

struct RopePoints {
  // The rope's centre line, from the left end to the right end in the gravity
  // frame: from B to A when `swapped`.
  std::vector<Vec2> points;
  bool swapped = false;
};

// The centre line between a and b for a rope of `length` points, in about
// `segments` steps across its horizontal extent, hanging along gravity
// turned `gravityAngleDegrees` from straight down. A rope shorter than the
// distance between its ends is drawn taut.
RopePoints ropePoints(Vec2 a, Vec2 b, float length, float segments, int gravityAngleDegrees);

// The strip quad of one segment from s to e: e + right, e + left, s + right,
// s + left, each offset half the thickness across the segment.
std::array<Vec2, 4> thickLinePoints(Vec2 s, Vec2 e, float thickness);

// Pairs of outline points across the strip, one pair per rope point.
std::vector<std::array<Vec2, 2>> shapePoints(const std::vector<Vec2>& points, float thickness,
                                             bool swapped);

}  // namespace cf::rope

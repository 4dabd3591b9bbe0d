#pragma once
// The outline of a piece, written once: it draws the picture and gives the
// body, so the two cannot drift apart. Points are in points, centred on the
// outline's bounding box, y down, listed clockwise as seen on screen (a
// positive shoelace sum in these coordinates), the order the runtime turns
// into Box2D's counter-clockwise polygons.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace cf::content {

struct OutlinePoint {
  double x = 0, y = 0;
};
using Polygon = std::vector<OutlinePoint>;

struct Outline {
  bool circle = false;
  double radius = 0;  // circle only, points
  Polygon points;     // polygon only
  double corner = 0;  // rounding of the picture's corners, points (the body keeps them sharp)

  double width() const;
  double height() const;
};

// Box2D takes at most 8 vertices per polygon and drops vertices closer than
// half its linear slop; the runtime refuses polygons that collapse below 3
// such vertices (0.05 m, 1.6 points at 32 points per metre).
constexpr size_t kMaxPieceVertices = 8;
constexpr double kMinVertexDistance = 1.6;  // points

// Shoelace sum / 2 in the outline's own coordinates (positive = clockwise on screen).
double signedArea(const Polygon& p);
bool isConvex(const Polygon& p);
// Centre of the enclosed area; (0, 0) for a circle.
OutlinePoint centroid(const Outline& o);

// Outline forms; every result is centred on its bounding box and wound as above.
Outline rectOutline(double width, double height);
Outline regularOutline(int sides, double radius);  // first corner straight up
Outline starOutline(int points, double outer, double inner);
Outline crossOutline(double size, double arm);  // a plus sign: arm = bar thickness
Outline domeOutline(double radius, int segments);
Outline circleOutline(double radius);
// Any simple polygon given clockwise or counter-clockwise; nullopt when it is
// degenerate or crosses itself.
std::optional<Outline> polygonOutline(Polygon points);

// Convex pieces that tile the polygon exactly, each with at most
// kMaxPieceVertices corners: ear clipping, then neighbouring pieces merged
// while the union stays convex. Empty when the polygon cannot be split.
std::vector<Polygon> convexPieces(const Polygon& polygon);

// The sheet body of a frame showing the outline: `bodyKeys` (type, damping…)
// plus "shapes" with one entry of `fixture` keys, named `name`, holding the
// convex pieces as "points" or the circle as "radius" and "center".
ValueMap outlineBody(const Outline& outline, const ValueMap& bodyKeys, const ValueMap& fixture,
                     const std::string& name);

}  // namespace cf::content

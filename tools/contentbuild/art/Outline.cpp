/*
 * Builds the shapes of game pieces as polygons or circles and turns them into physics body
 * descriptions. The polygon makers pass their points through one normalising step that centres the
 * bounding box on the origin, rounds the coordinates and makes the winding positive; the convexity
 * test, the ear clipping and the merging all depend on that winding. For a body, a polygon that is
 * concave or has too many corners is cut into triangles, which are then merged back into larger
 * convex pieces. Circles carry a radius and no points, so code here checks for them first.
 */
#include "tools/contentbuild/art/Outline.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

constexpr double kEpsilon = 1e-9;

// Twice the signed area of the triangle o, a, b: positive when the turn from a to b about o
// follows the positive winding, near zero when the three lie on a line.
double cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Moves the bounding box's centre to the origin and makes the winding positive.
Outline centred(Polygon points) {
  // Needs at least one point. The box's centre is not always the centroid: a pentagon of radius 46
  // spans y from -46 to 37.21, so it moves down by 4.39 and its tip ends at -41.61.
  double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const OutlinePoint& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  // Hundredths of a point are plenty and keep the descriptions readable.
  for (OutlinePoint& p : points) {
    p.x = std::round((p.x - cx) * 100) / 100;
    p.y = std::round((p.y - cy) * 100) / 100;
  }
  if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
  Outline o;
  o.points = std::move(points);
  return o;
}

bool segmentsCross(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c,
                   const OutlinePoint& d) {
  // Each segment must have its ends strictly on opposite sides of the other. Segments that merely
  // touch, or lie along one line, do not count as crossing.
  double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > kEpsilon && d2 < -kEpsilon) || (d1 < -kEpsilon && d2 > kEpsilon)) &&
         ((d3 > kEpsilon && d4 < -kEpsilon) || (d3 < -kEpsilon && d4 > kEpsilon));
}

bool isSimple(const Polygon& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner and are skipped, including the last edge with the first,
      // which meet at point 0.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

bool insideTriangle(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b,
                    const OutlinePoint& c) {
  // Assumes a positively wound triangle. Points on an edge count as outside.
  return cross(a, b, p) > kEpsilon && cross(b, c, p) > kEpsilon && cross(c, a, p) > kEpsilon;
}

using Piece = std::vector<size_t>;  // indices into the polygon

// Cuts off one ear at a time: a corner that turns the positive way and whose triangle holds no
// other remaining corner. Expects a simple, positively wound polygon. Each cut removes one corner,
// so n corners give n - 2 triangles: 8 for a five-pointed star with its 10 corners.
std::vector<Piece> earClip(const Polygon& poly) {
  std::vector<size_t> left(poly.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<Piece> triangles;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t k = 0; k < left.size() && !clipped; ++k) {
      size_t a = left[(k + left.size() - 1) % left.size()], b = left[k],
             c = left[(k + 1) % left.size()];
      if (cross(poly[a], poly[b], poly[c]) <= kEpsilon) continue;
      bool empty = true;
      for (size_t other : left)
        if (other != a && other != b && other != c &&
            insideTriangle(poly[other], poly[a], poly[b], poly[c]))
          empty = false;
      if (!empty) continue;
      triangles.push_back({a, b, c});
      left.erase(left.begin() + static_cast<long>(k));
      clipped = true;
    }
    // A full round without an ear would otherwise loop for ever; the caller gets an empty list
    // instead.
    if (!clipped) return {};
  }
  triangles.push_back(left);
  return triangles;
}

// Drops corners that lie on the straight line between their neighbours.
Piece withoutStraightCorners(const Polygon& poly, Piece piece) {
  for (size_t k = 0; k < piece.size() && piece.size() > 3;) {
    size_t a = piece[(k + piece.size() - 1) % piece.size()], c = piece[(k + 1) % piece.size()];
    // After an erase the next corner slides into position k, so k advances only when nothing was
    // removed. At least three corners are kept.
    if (std::fabs(cross(poly[a], poly[piece[k]], poly[c])) <= kEpsilon)
      piece.erase(piece.begin() + static_cast<long>(k));
    else
      ++k;
  }
  return piece;
}

// The union of two pieces sharing the edge u-v, or nothing when they share none.
std::optional<Piece> joined(const Piece& a, const Piece& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    size_t u = a[i], v = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      // Both pieces wind the same way, so a shared edge runs u to v in one and v to u in the
      // other. For {0, 1, 2} and {0, 2, 3} the edge is 2-0, and the union comes out as {0, 1, 2,
      // 3}.
      if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
      Piece out;
      for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);  // v … u
      for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);      // after u
      return out;
    }
  }
  return std::nullopt;
}

Polygon toPolygon(const Polygon& poly, const Piece& piece) {
  Polygon out;
  for (size_t i : piece) out.push_back(poly[i]);
  return out;
}

}  // namespace

double Outline::width() const {
  if (circle) return 2 * radius;
  // Starting from 0 is right for centred outlines, whose box straddles the origin. It also makes
  // an outline without points measure 0.
  double lo = 0, hi = 0;
  for (const OutlinePoint& p : points) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
  return hi - lo;
}

double Outline::height() const {
  if (circle) return 2 * radius;
  double lo = 0, hi = 0;
  for (const OutlinePoint& p : points) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  return hi - lo;
}

// The shoelace sum. With y pointing down, as in the art, a positive result means the points run
// clockwise on screen.
double signedArea(const Polygon& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const OutlinePoint &a = p[i], &b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

// No corner may turn the negative way, though straight corners pass. A convex polygon wound
// negatively is rejected as well.
bool isConvex(const Polygon& p) {
  if (p.size() < 3) return false;
  for (size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kEpsilon) return false;
  return signedArea(p) > 0;
}

OutlinePoint centroid(const Outline& o) {
  double a = o.circle ? 0 : signedArea(o.points);
  // Circles are centred by construction, and an outline with no area would divide by zero below;
  // both give the origin.
  if (std::fabs(a) < kEpsilon) return {0, 0};
  double cx = 0, cy = 0;
  const Polygon& p = o.points;
  for (size_t i = 0; i < p.size(); ++i) {
    const OutlinePoint &u = p[i], &v = p[(i + 1) % p.size()];
    double k = u.x * v.y - v.x * u.y;
    cx += (u.x + v.x) * k;
    cy += (u.y + v.y) * k;
  }
  return {cx / (6 * a), cy / (6 * a)};
}

Outline rectOutline(double width, double height) {
  return centred({{-width / 2, -height / 2},
                  {width / 2, -height / 2},
                  {width / 2, height / 2},
                  {-width / 2, height / 2}});
}

Outline regularOutline(int sides, double radius) {
  Polygon p;
  for (int i = 0; i < sides; ++i) {
    // The first corner is at -90 degrees, the top with y pointing down. The radius runs to the
    // corners, not to the sides.
    double a = -kPi / 2 + 2 * kPi * i / sides;
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return centred(std::move(p));
}

Outline starOutline(int points, double outer, double inner) {
  Polygon p;
  for (int i = 0; i < 2 * points; ++i) {
    double a = -kPi / 2 + kPi * i / points;
    // Even steps are tips and odd ones the notches between them, so five points make 10 corners,
    // 36 degrees apart, starting with a tip at the top.
    double r = i % 2 ? inner : outer;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return centred(std::move(p));
}

// size is the full span and arm the thickness of the bars, so arm has to be smaller than size. The
// four inner corners make it concave.
Outline crossOutline(double size, double arm) {
  double s = size / 2, a = arm / 2;
  return centred({{-a, -s},
                  {a, -s},
                  {a, -a},
                  {s, -a},
                  {s, a},
                  {a, a},
                  {a, s},
                  {-a, s},
                  {-a, a},
                  {-s, a},
                  {-s, -a},
                  {-a, -a}});
}

Outline domeOutline(double radius, int segments) {
  Polygon p;
  for (int i = 0; i <= segments; ++i) {
    // The flat base is the closing edge from the last point back to the first. After centring, the
    // feet of a dome of radius 40 with an even number of segments sit at y = 20 and its top at
    // -20.
    double a = kPi + kPi * i / segments;  // from the left foot over the top to the right
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return centred(std::move(p));
}

Outline circleOutline(double radius) {
  Outline o;
  o.circle = true;
  o.radius = radius;
  return o;
}

// The entry for hand-written points: fewer than three, no area or crossing edges give nothing, so
// callers must be ready for an empty result. Either winding is accepted.
std::optional<Outline> polygonOutline(Polygon points) {
  if (points.size() < 3 || std::fabs(signedArea(points)) < kEpsilon || !isSimple(points))
    return std::nullopt;
  return centred(std::move(points));
}

std::vector<Polygon> convexPieces(const Polygon& polygon) {
  // A convex polygon with more than kMaxPieceVertices corners does not pass here either and is cut
  // up like a concave one.
  if (polygon.size() <= kMaxPieceVertices && isConvex(polygon)) return {polygon};
  std::vector<Piece> pieces = earClip(polygon);
  // Greedy merging: the first pair whose union stays convex and small enough
  // joins; repeat until no pair does. Deterministic for one outline.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        auto u = joined(pieces[i], pieces[j]);
        if (!u) continue;
        // Straight corners are dropped before the count, since they add no shape and could push a
        // good union over the limit.
        Piece trimmed = withoutStraightCorners(polygon, *u);
        if (trimmed.size() > kMaxPieceVertices || !isConvex(toPolygon(polygon, trimmed))) continue;
        // The union replaces the earlier piece and the later one is erased; as j is greater than
        // i, index i stays valid. Each merge leaves one piece fewer, so the loop ends.
        pieces[i] = std::move(trimmed);
        pieces.erase(pieces.begin() + static_cast<long>(j));
        merged = true;
      }
  }
  std::vector<Polygon> out;
  for (const Piece& p : pieces) out.push_back(toPolygon(polygon, p));
  return out;
}

// Describes a body with a single shape. The fixture keys are copied first, so the name and
// geometry set here win over equal keys in it, and "shapes" likewise replaces one in bodyKeys.
ValueMap outlineBody(const Outline& outline, const ValueMap& bodyKeys, const ValueMap& fixture,
                     const std::string& name) {
  ValueMap shape = fixture;
  shape["name"] = Value(name);
  if (outline.circle) {
    shape["radius"] = Value(outline.radius);
    shape["center"] = Value(formatPoint(0, 0));
  } else {
    // One list of points per convex piece, all inside the same shape, so a concave outline still
    // shares one name and one set of fixture keys.
    ValueVector polygons;
    for (const Polygon& piece : convexPieces(outline.points)) {
      ValueVector pts;
      for (const OutlinePoint& p : piece) pts.emplace_back(formatPoint(p.x, p.y));
      polygons.emplace_back(std::move(pts));
    }
    shape["points"] = Value(std::move(polygons));
  }
  ValueMap body = bodyKeys;
  body["shapes"] = Value(ValueVector{Value(std::move(shape))});
  return body;
}

}  // namespace cf::content

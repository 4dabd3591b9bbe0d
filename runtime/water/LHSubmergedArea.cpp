/*
 * Measures how much of a Box2D shape lies below a straight water surface, and where the centre of
 * that part is. The surface is the line where dot(normal, p) equals offset, with the normal
 * pointing out of the water. shapeArea picks the routine by shape type; polygons are cut into a
 * fan of triangles, and chains add up their edges. Centroids are returned in world space and left
 * unwritten when nothing is submerged, so callers must look at the area first.
 */
#include "runtime/water/LHSubmergedArea.h"

#include <cmath>

#include "engine/math/Angles.h"
#include "runtime/water/LHWaterTuning.h"

namespace cf::submerged {

namespace {

// The point where the depth changes sign on the segment from a to b.
b2Vec2 crossing(const b2Vec2& a, float depthA, const b2Vec2& b, float depthB) {
  // The depths must have opposite signs, or one be zero, for the point to lie on the segment.
  // Depths 3 and -1 give t = 0.75, three quarters of the way to b.
  float t = depthA / (depthA - depthB);
  return (1.0f - t) * a + t * b;
}

// Area and area-weighted centroid sum of the fan from `apex` over the
// submerged corners of a convex polygon, in its own coordinates.
float fanArea(const b2PolygonShape& polygon, const float* depths, int into, int outo,
              b2Vec2* centre) {
  const int n = polygon.m_count;
  const b2Vec2* v = polygon.m_vertices;
  const int into2 = (into + 1) % n;
  const int outo2 = (outo + 1) % n;
  // into is the last dry corner before the water and outo the last wet one before leaving it. The
  // fan starts where the outline enters the water.
  const b2Vec2 apex = crossing(v[into], depths[into], v[into2], depths[into2]);
  const b2Vec2 exit = crossing(v[outo], depths[outo], v[outo2], depths[outo2]);
  float area = 0.0f;
  b2Vec2 sum(0.0f, 0.0f);
  b2Vec2 p2 = v[into2];
  // Walks the wet corners and ends at the exit point. In a square with corners 0 and 1 under
  // water, into is 3 and outo is 1, giving the triangles apex-0-1 and apex-1-exit.
  for (int i = into2; i != outo2;) {
    i = (i + 1) % n;
    const b2Vec2 p3 = i == outo2 ? exit : v[i];
    const float a = 0.5f * b2Cross(p2 - apex, p3 - apex);
    area += a;
    // A triangle's centroid is the mean of its corners; weighting it by area lets the division
    // below yield the centroid of the whole.
    sum += (a / 3.0f) * (apex + p2 + p3);
    p2 = p3;
  }
  if (area > water::kAreaEpsilon) *centre = (1.0f / area) * sum;
  return area;
}

}  // namespace

float circleArea(const b2CircleShape& circle, const b2Vec2& normal, float offset,
                 const b2Transform& xf, b2Vec2* centroid) {
  const b2Vec2 c = b2Mul(xf, circle.m_p);
  const double r = circle.m_radius;
  // How far the circle's centre is below the surface, negative when above it.
  const double l = -(double(b2Dot(normal, c)) - offset);
  // Leaving early for a barely touching circle also keeps the division by area below away from
  // zero.
  if (l < -r + water::kAreaEpsilon) return 0.0f;
  if (l > r) {
    *centroid = c;
    return float(kPi * r * r);
  }
  const double r2 = r * r, l2 = l * l;
  // The area of the circular segment under water. With r = 1 and l = 0 it is π/2, half the disc,
  // and the centroid shifts by about -0.42 along the normal, deeper into the water.
  const double area = r2 * (std::asin(l / r) + kPi / 2) + l * std::sqrt(r2 - l2);
  const double shift = -2.0 / 3.0 * std::pow(r2 - l2, 1.5) / area;
  *centroid = c + float(shift) * normal;
  return float(area);
}

float polygonArea(const b2PolygonShape& polygon, const b2Vec2& normal, float offset,
                  const b2Transform& xf, b2Vec2* centroid) {
  // The surface is moved into the polygon's frame so that its corners need no transform. With the
  // normal straight up, a body at height 5 and a surface at 7 give a local offset of 2.
  const b2Vec2 normalL = b2MulT(xf.q, normal);
  const float offsetL = offset - b2Dot(normal, xf.p);
  const int n = polygon.m_count;
  float depths[b2_maxPolygonVertices];
  int dives = 0, into = -1, outo = -1;
  bool lastSubmerged = false;
  for (int i = 0; i < n; ++i) {
    depths[i] = b2Dot(normalL, polygon.m_vertices[i]) - offsetL;
    // Negative depth means under water; a corner lying on the surface counts as dry.
    const bool submerged = depths[i] < -water::kAreaEpsilon;
    if (i > 0 && submerged != lastSubmerged) {
      (submerged ? into : outo) = i - 1;
      ++dives;
    }
    lastSubmerged = submerged;
  }
  if (dives == 0) {
    if (!lastSubmerged) return 0.0f;
    // Wholly under: the area is the mass at unit density.
    b2MassData mass;
    polygon.ComputeMass(&mass, 1.0f);
    *centroid = b2Mul(xf, mass.center);
    return mass.mass;
  }
  // The loop does not compare the last corner with the first, so a single change found means the
  // other lies on that closing side.
  if (dives == 1) (into == -1 ? into : outo) = n - 1;
  b2Vec2 centre(0.0f, 0.0f);
  const float area = fanArea(polygon, depths, into, outo, &centre);
  if (area > water::kAreaEpsilon) *centroid = b2Mul(xf, centre);
  return area;
}

float edgeArea(const b2Vec2& localA, const b2Vec2& localB, const b2Vec2& normal, float offset,
               const b2Transform& xf, b2Vec2* centroid) {
  // A point on the surface, given a unit normal. Since all edges share it, stretches along the
  // surface span no area, and a closed outline's edges add up to its submerged area.
  const b2Vec2 apex = offset * normal;
  b2Vec2 a = b2Mul(xf, localA), b = b2Mul(xf, localB);
  const float dA = b2Dot(normal, a) - offset;
  const float dB = b2Dot(normal, b) - offset;
  if (dA > 0.0f && dB > 0.0f) return 0.0f;
  // Cuts off the part above the surface; at most one end is dry here.
  if (dA > 0.0f)
    a = crossing(a, dA, b, dB);
  else if (dB > 0.0f)
    b = crossing(a, dA, b, dB);
  *centroid = (1.0f / 3.0f) * (apex + a + b);
  // The sign follows the edge's direction, which lets the edges of an outline cancel where they
  // overlap.
  return 0.5f * b2Cross(a - apex, b - apex);
}

float chainArea(const b2ChainShape& chain, const b2Vec2& normal, float offset,
                const b2Transform& xf, b2Vec2* centroid) {
  float area = 0.0f;
  b2Vec2 sum(0.0f, 0.0f);
  // No closing step is needed, because a Box2D loop stores its first vertex again at the end.
  for (int i = 0; i + 1 < chain.m_count; ++i) {
    b2Vec2 c(0.0f, 0.0f);
    const float a = edgeArea(chain.m_vertices[i], chain.m_vertices[i + 1], normal, offset, xf, &c);
    area += a;
    sum += a * c;
  }
  // The sum may be negative for a clockwise chain, so its magnitude is tested before dividing.
  if (std::fabs(area) > water::kAreaEpsilon) *centroid = (1.0f / area) * sum;
  return area;
}

float shapeArea(const b2Shape& shape, const b2Vec2& normal, float offset, const b2Transform& xf,
                b2Vec2* centroid) {
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      return circleArea(static_cast<const b2CircleShape&>(shape), normal, offset, xf, centroid);
    case b2Shape::e_polygon:
      return polygonArea(static_cast<const b2PolygonShape&>(shape), normal, offset, xf, centroid);
    case b2Shape::e_edge: {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      return edgeArea(edge.m_vertex1, edge.m_vertex2, normal, offset, xf, centroid);
    }
    case b2Shape::e_chain:
      return chainArea(static_cast<const b2ChainShape&>(shape), normal, offset, xf, centroid);
    default:
      return 0.0f;
  }
}

}  // namespace cf::submerged

#pragma once
// The part of a Box2D shape lying on the fluid side of a straight surface
// line, for the shape kinds Box2D 2.4 has. The line is every point p with
// dot(normal, p) == offset; the fluid is where dot(normal, p) < offset.
// Positions and areas are in metres and m²; `xf` is the body's transform.

#include <box2d/box2d.h>

namespace cf::submerged {

// Submerged area; `centroid` receives its centre in world coordinates (left
// untouched when the area is 0).
float circleArea(const b2CircleShape& circle, const b2Vec2& normal, float offset,
                 const b2Transform& xf, b2Vec2* centroid);
float polygonArea(const b2PolygonShape& polygon, const b2Vec2& normal, float offset,
                  const b2Transform& xf, b2Vec2* centroid);
// Edges and chain segments give the signed area of the triangle between the
// part of the segment under the surface and the apex offset × normal: the
// triangles of a closed outline sum to the area it encloses under the line.
float edgeArea(const b2Vec2& a, const b2Vec2& b, const b2Vec2& normal, float offset,
               const b2Transform& xf, b2Vec2* centroid);
// Every segment of the chain, summed as above.
float chainArea(const b2ChainShape& chain, const b2Vec2& normal, float offset,
                const b2Transform& xf, b2Vec2* centroid);
// Dispatches on the shape kind; 0 for a kind without an area.
float shapeArea(const b2Shape& shape, const b2Vec2& normal, float offset, const b2Transform& xf,
                b2Vec2* centroid);

}  // namespace cf::submerged

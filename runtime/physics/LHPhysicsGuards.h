#pragma once
// Units and the checks that stand between documents and Box2D. Debian's Box2D
// keeps its asserts on, and an assert aborts the game, so every vertex list,
// radius, extent and number from a document passes through these first.

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/math/Geometry.h"

namespace cf {

class Node;

namespace physics {

// Points per metre of the physics world.
constexpr float kPtm = 32.0f;
// Smallest half extent or radius handed to Box2D, in metres (half the linear
// slop: below it Box2D welds vertices and contacts become meaningless).
constexpr float kMinExtent = 0.5f * b2_linearSlop;
// Smallest polygon hull area handed to Box2D, in square metres.
constexpr float kMinHullArea = 1.0e-5f;
// A fixture must be this large relative to its offset from the body origin,
// or Box2D's inertia about the centre of mass cancels to zero and asserts.
constexpr float kMinAreaPerSquaredOffset = 1.0e-5f;
// Largest coordinate, half extent or radius handed to Box2D, in metres. Far
// beyond any level, and small enough that areas and inertias (fourth powers
// times density) stay finite floats: an infinite inertia turns into NaN in
// Box2D's mass data and aborts.
constexpr float kMaxCoordinate = 1.0e5f;
// Largest fixture density, in kg/m², for the same reason.
constexpr float kMaxDensity = 1.0e6f;

inline b2Vec2 metersFromPoint(Vec2 p) {
  return b2Vec2(p.x / kPtm, p.y / kPtm);
}
inline Vec2 pointFromMeters(const b2Vec2& v) {
  return Vec2(v.x * kPtm, v.y * kPtm);
}
inline float metersFromValue(float x) {
  return x / kPtm;
}
inline float valueFromMeters(float x) {
  return x * kPtm;
}

inline bool isFinite(float v) {
  return std::isfinite(v);
}
inline bool isFinite(const b2Vec2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool isFinite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
// Finite and within kMaxCoordinate on both axes.
inline bool isInRange(float v) {
  return std::fabs(v) <= kMaxCoordinate;
}
inline bool isInRange(const b2Vec2& v) {
  return isInRange(v.x) && isInRange(v.y);
}

// Whether b2PolygonShape::Set accepts the vertices without asserting (it
// welds, takes the convex hull and needs a positive area), with a margin.
// On false, *why names the reason for the log line.
bool isSafePolygon(const b2Vec2* vertices, int count, const char** why = nullptr);
// Whether a circle of this radius (metres) at this offset from the body
// origin is safe for Box2D's mass computation.
bool isSafeCircle(float radius, const b2Vec2& center, const char** why = nullptr);

// One diagnostic line on standard output naming the node:
// "PHYSICS WARNING: node "<name>": <message>".
void warn(const Node* node, const std::string& message);
// One plain line on standard output.
void logLine(const std::string& line);

}  // namespace physics
}  // namespace cf

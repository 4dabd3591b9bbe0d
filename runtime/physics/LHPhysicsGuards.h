#pragma once
// The checks that stand between documents and Box2D (the units are in
// LHUnits.h). Debian's Box2D keeps its asserts on, and an assert aborts the
// game, so every vertex list, radius, extent and number from a document
// passes through these first, and every setting is held to a range.

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/math/Geometry.h"

namespace cf {

class Node;

namespace physics {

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

// A closed interval that a document setting is held to.
struct Range {
  float min;
  float max;
};

// Bounds of the settings documents hand to Box2D. Box2D checks none of them,
// and finite but huge values (a gravity scale of 1e38, a spring of 1e30 Hz)
// overflow inside its solver into infinities and NaNs that spread to every
// body they touch within a frame. Each bound is far beyond what a level
// uses, and small enough that Box2D's products of them stay finite.
namespace limits {
// Multiple of the world's gravity.
constexpr Range kGravityScale{-100.0f, 100.0f};
// World gravity, m/s² on each axis.
constexpr Range kGravity{-1000.0f, 1000.0f};
// Linear and angular damping, 1/s.
constexpr Range kDamping{0.0f, 1000.0f};
// Body and motor speeds: rad/s (Box2D turns a body at most a quarter turn
// per sub-step, 188 rad/s at 120 Hz) and m/s on each axis (it moves one at
// most 2 m per sub-step, 240 m/s).
constexpr Range kAngularSpeed{-1000.0f, 1000.0f};
constexpr Range kLinearSpeed{-1000.0f, 1000.0f};
// Fixture friction and restitution (restitution above 1 adds energy).
constexpr Range kFriction{0.0f, 100.0f};
constexpr Range kRestitution{0.0f, 10.0f};
// Fixture density, kg/m².
constexpr Range kDensity{0.0f, kMaxDensity};
// Joint springs: frequency in Hz (above half the 120 Hz sub-step rate a
// spring is as stiff as it can get), damping ratio.
constexpr Range kSpringFrequency{0.0f, 1000.0f};
constexpr Range kDampingRatio{0.0f, 1000.0f};
// Motor torque (N·m) and force (N).
constexpr Range kMotorTorque{0.0f, 1.0e9f};
// Revolute limits, rad (about 16 turns either way).
constexpr Range kJointAngle{-100.0f, 100.0f};
// Prismatic limits and anchors, m.
constexpr Range kJointTranslation{-kMaxCoordinate, kMaxCoordinate};
// Pulley and gear ratios (Box2D squares them into an effective mass).
constexpr Range kRatio{-1000.0f, 1000.0f};
}  // namespace limits

// v held to the range; a NaN reads as `fallback`.
inline float clampToRange(float v, Range r, float fallback = 0.0f) {
  if (std::isnan(v)) return fallback;
  return v < r.min ? r.min : (v > r.max ? r.max : v);
}
// clampToRange, with one warning naming the node and the setting when v was
// outside the range or not a number.
float limitSetting(const Node* node, const std::string& setting, float v, Range r,
                   float fallback = 0.0f);
// One line describing a setting held to its range ("gravityScale 1e+38 is out
// of range -100..100; 100 is used"), for callers that warn their own way.
std::string limitedMessage(const std::string& setting, float v, Range r, float used);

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

// One diagnostic line in the log ("Physics: …") naming the node:
// "PHYSICS WARNING: node "<name>": <message>".
void warn(const Node* node, const std::string& message);
// One plain line in the log ("Physics: …").
void logLine(const std::string& line);

}  // namespace physics
}  // namespace cf

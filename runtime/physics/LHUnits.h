#pragma once
// The one definition of the physics world's units. Lengths: points of the
// design resolution on the node side, metres in Box2D, 32 points per metre.
// Angles: nodes turn in degrees, clockwise positive; Box2D in radians,
// counter-clockwise positive, so every conversion between the two flips the
// sign as well. The degree factors themselves are the engine's (kDegToRad,
// kRadToDeg in engine/math/Angles.h: π/180 and 180/π as floats).

#include <box2d/b2_math.h>

#include "engine/math/Geometry.h"

namespace cf::units {

// Points per metre of the physics world.
inline constexpr float kPointsPerMeter = 32.0f;

// Turns (per second) to radians (per second), in double precision with the
// float π/180: turns × 360 × π/180, in that order. Motor speeds are written
// in turns per second.
inline constexpr double turnsToRadians(double turns) {
  return turns * 360.0 * double(kDegToRad);
}

inline b2Vec2 metersFromPoint(Vec2 points) {
  return {points.x / kPointsPerMeter, points.y / kPointsPerMeter};
}
inline Vec2 pointFromMeters(const b2Vec2& meters) {
  return {meters.x * kPointsPerMeter, meters.y * kPointsPerMeter};
}
inline float metersFromValue(float points) {
  return points / kPointsPerMeter;
}
inline float valueFromMeters(float meters) {
  return meters * kPointsPerMeter;
}

}  // namespace cf::units

#pragma once
// The one spelling of π and of the degree/radian factors, shared by the
// engine, the runtime and the content tools. Nodes turn in degrees; SDL,
// Box2D and cairo in radians.

namespace cf {

inline constexpr double kPi = 3.14159265358979323846;
// π as a float, for geometry kept in floats (drawn outlines, progress sweeps).
inline constexpr float kPiF = float(kPi);

// Degrees to radians and back as floats: node rotations are floats.
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Degrees to radians in double precision (the tools' drawing, rope curves).
inline constexpr double radiansFromDegrees(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace cf

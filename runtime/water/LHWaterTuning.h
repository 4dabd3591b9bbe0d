#pragma once
// Tuning of water, buoyancy and gravity areas: every fixed number of the
// subsystem, with its unit, in one place.

#include "runtime/physics/LHPhysicsGuards.h"

namespace cf::water {

// Smallest submerged area that counts, m² (a float's epsilon): below it a
// fixture is treated as dry, and a polygon corner is submerged only deeper
// than this, in metres.
constexpr float kAreaEpsilon = 1.1920929e-7f;
// A splash's stretch holds three periods of its cosine: 3π, radians.
constexpr double kSplashPeriods = 9.42477796076938;

// The water's buoyancy controller as it is created. The fluid is the side of
// the surface line where y is smaller (engine and Box2D y point up); the
// density is set to minus the water's density every frame, so that with the
// controller's own gravity below the push is waterDensity × area × 10
// newtons, upward.
constexpr float kFluidNormalX = 0.0f, kFluidNormalY = 1.0f;
constexpr float kInitialOffset = 0.0f;  // m, set before every use
constexpr float kInitialDensity = 1.0f;
constexpr float kLinearDrag = 2.0f;                                   // N·s/m per m² under water
constexpr float kAngularDrag = 1.0f;                                  // per m² under water
constexpr float kBuoyancyGravityX = 0.0f, kBuoyancyGravityY = 10.0f;  // m/s²

// Half length of the controller's debug line, m; its colour.
constexpr float kDebugLineHalfLength = 1000.0f;
constexpr float kDebugLineRed = 0.0f, kDebugLineGreen = 0.0f, kDebugLineBlue = 0.8f;

// Bounds of document settings. The sample count bounds the per-frame work of
// a hostile "numLines"; the strength bounds keep buoyancy and currents
// finite inside Box2D (see LHPhysicsGuards.h).
constexpr float kMinLines = 1.0f;
constexpr float kMaxLines = 4096.0f;
constexpr physics::Range kWaterDensity{-1000.0f, 1000.0f};  // kg/m²
constexpr physics::Range kCurrentSpeed{-1000.0f, 1000.0f};  // m/s
constexpr physics::Range kWaveHeight{-1.0e4f, 1.0e4f};      // points
constexpr physics::Range kWaveSpeed{-1.0e4f, 1.0e4f};       // radians per frame
// Splash widths (points) and durations (frames) above these raise no splash.
constexpr float kMaxSplashWidth = 1.0e5f;
constexpr float kMaxSplashFrames = 1.0e5f;

// Gravity areas: force bounds, newtons before the division by the
// points-per-metre factor.
constexpr physics::Range kAreaForce{-1.0e6f, 1.0e6f};

}  // namespace cf::water

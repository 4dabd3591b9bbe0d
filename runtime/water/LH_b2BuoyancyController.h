#pragma once
// Pushes fixtures out of a fluid whose surface is a straight line: buoyancy
// at the centroid of the submerged area, a linear drag against the fluid's
// current and an angular drag. The fluid is every point p with
// dot(normal, p) < offset. Units are Box2D's: metres, kilograms, seconds.

#include <box2d/box2d.h>

#include "runtime/water/LHController.h"
#include "runtime/water/LHWaterTuning.h"

namespace cf {

class LH_b2BuoyancyController : public b2Controller {
 public:
  // `world` is kept for reference only; it is not owned.
  explicit LH_b2BuoyancyController(b2World* world) : world(world) {}

  // Submerged area of `shape` (m²) at body transform `xf`; `centroid`
  // receives its centre in world coordinates. `density` is the fixture's;
  // the area does not depend on it.
  static float ComputeSubmergedArea(const b2Shape* shape, const b2Vec2& normal, float offset,
                                    const b2Transform& xf, b2Vec2* centroid, float density);

  // Buoyancy and drag for one fixture (sensor or not); false, with nothing
  // applied, when less than a float epsilon of it is submerged.
  bool ApplyToFixture(b2Fixture* fixture);
  // Every fixture of an awake dynamic body.
  void Apply(b2Body* body) override;
  // The surface line, 2 km long.
  void Draw(b2Draw* debugDraw) override;

  b2World* world = nullptr;
  // Unit normal of the surface, pointing out of the fluid.
  b2Vec2 normal{water::kFluidNormalX, water::kFluidNormalY};
  // Position of the surface along the normal, m.
  float offset = water::kInitialOffset;
  // Fluid density; the force is −density × area × gravity.
  float density = water::kInitialDensity;
  // The fluid's current, m/s.
  b2Vec2 velocity{0.0f, 0.0f};
  float linearDrag = water::kLinearDrag;
  float angularDrag = water::kAngularDrag;
  // Weight the centroid by fixture density (kept for the document model; a
  // single fixture's mass centre is its area centroid either way).
  bool useDensity = false;
  b2Vec2 gravity{water::kBuoyancyGravityX, water::kBuoyancyGravityY};
};

}  // namespace cf

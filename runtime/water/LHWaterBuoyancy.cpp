// The water's physics side: which bodies it overlaps, the surface line under
// each, buoyancy per fixture and the splash a body raises as it enters.

#include <box2d/box2d.h>

#include <cmath>

#include "runtime/LHUtils.h"
#include "runtime/physics/LHPhysicsGuards.h"
#include "runtime/physics/LHUnits.h"
#include "runtime/water/LHWater.h"
#include "runtime/water/LH_b2BuoyancyController.h"

namespace cf {

// Boxes are taken under an identity transform and shifted by the body's position afterwards, which
// is why rotation plays no part.
Rect LHWater::getBoundingRectForBody(b2Body* body) {
  const b2Transform identity(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));
  bool any = false;
  b2AABB box;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB one;
      shape->ComputeAABB(&one, identity, child);
      // For a polygon this removes Box2D's thin skin. A circle's m_radius is its whole radius, so
      // its box shrinks to its centre point.
      const b2Vec2 skin(shape->m_radius, shape->m_radius);
      one.lowerBound += skin;
      one.upperBound -= skin;
      if (any) {
        box.Combine(one);
      } else {
        box = one;
        any = true;
      }
    }
  }
  // A body without fixtures gets an empty rectangle at its position.
  if (!any) box.lowerBound = box.upperBound = b2Vec2(0.0f, 0.0f);
  const Vec2 low = units::pointFromMeters(box.lowerBound + body->GetPosition());
  const Vec2 high = units::pointFromMeters(box.upperBound + body->GetPosition());
  return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool LHWater::floatBody(b2Body* body, float waveX, Vec2 position) {
  // The curved line is treated as flat under the whole body, at the height it has at waveX.
  const float surface = units::metersFromValue(surfaceYAt(valueAt(waveX), position));
  bool acted = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    controller_->offset = surface;
    controller_->useDensity = false;
    controller_->velocity.Set(0.0f, 0.0f);
    // The wave argument is x plus phase, so a positive speed carries the crests towards smaller x;
    // the current is given the matching sign.
    if (turbulence_)
      controller_->velocity.x = turbulenceV_ > 0 ? -turbulenceVelocity_ : turbulenceVelocity_;
    // The call stands before the || so that every non-sensor fixture is pushed, even after one has
    // already acted.
    acted = controller_->ApplyToFixture(f) || acted;
  }
  return acted;
}

void LHWater::floatBodies(b2World* world) {
  if (!world || width_ <= 0.0f || height_ <= 0.0f) return;
  if (!controller_) {
    controller_ = std::make_unique<LH_b2BuoyancyController>(world);
    controller_->world = world;
  }
  controller_->density = -waterDensity_;
  const Vec2 position = gameWorldPosition();
  const Rect waterRect = waveRectAt(position);
  std::set<const Node*> stillIn;
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    // User data is read as a Node pointer without a check, so each dynamic body in this world must
    // hold a Node there or zero.
    auto* node = reinterpret_cast<Node*>(body->GetUserData().pointer);
    if (body->GetType() != b2_dynamicBody || !node) continue;
    if (!LHUtils::LHRectOverlapsRect(waterRect, getBoundingRectForBody(body))) continue;
    const float waveX = waveXAt(units::pointFromMeters(body->GetPosition()).x, position);
    const bool wasIn = bodiesInWater_.count(node) != 0;
    // A known body stays listed while the rectangles overlap, even if it bobs clear of the
    // surface, so it does not splash again. A new one is listed only once it has been pushed with
    // splashes on.
    if (wasIn) stillIn.insert(node);
    if (!floatBody(body, waveX, position) || wasIn || !splash_) continue;
    // A mirrored body splashes like any other.
    auto [first, second] = createSplash(waveX, std::fabs(node->getScaleY()) * splashH_,
                                        std::fabs(node->getScaleX()) * splashW_, splashT_);
    // This first step keeps the full amplitude, as the fade starts at step 0, and begins to part
    // the pair. Both pointers are null when createSplash refused the size or duration.
    if (first) first->step();
    if (second) second->step();
    stillIn.insert(node);
  }
  // Bodies that left the rectangle, or no longer exist, are forgotten.
  bodiesInWater_ = std::move(stillIn);
}

}  // namespace cf

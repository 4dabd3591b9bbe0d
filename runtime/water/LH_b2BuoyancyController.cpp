/*
 * Turns the submerged part of a fixture into buoyancy, linear drag and a torque against its spin.
 */
#include "runtime/water/LH_b2BuoyancyController.h"

#include "runtime/water/LHSubmergedArea.h"

namespace cf {

float LH_b2BuoyancyController::ComputeSubmergedArea(const b2Shape* shape, const b2Vec2& normal,
                                                    float offset, const b2Transform& xf,
                                                    b2Vec2* centroid, float) {
  if (!shape) return 0.0f;
  return submerged::shapeArea(*shape, normal, offset, xf, centroid);
}

bool LH_b2BuoyancyController::ApplyToFixture(b2Fixture* fixture) {
  if (!fixture) return false;
  b2Body* body = fixture->GetBody();
  b2Vec2 c(0.0f, 0.0f);
  const float area = ComputeSubmergedArea(fixture->GetShape(), normal, offset, body->GetTransform(),
                                          &c, fixture->GetDensity());
  // Edge and chain areas are signed, so a negative sum also counts as dry.
  if (area < water::kAreaEpsilon) return false;

  // With density -2, area 0.5 and gravity 10 along y, the force is 10 N upward.
  body->ApplyForce(-density * area * gravity, c, true);

  // Drag follows the velocity relative to the current at the centroid, so a body drifting with the
  // fluid feels none.
  const b2Vec2 drag = -linearDrag * area * (body->GetLinearVelocityFromWorldPoint(c) - velocity);
  body->ApplyForce(drag, c, true);

  const float mass = body->GetMass();
  // The mass test also guards the division below.
  if (body->GetType() == b2_dynamicBody && mass > 0.0f) {
    // GetInertia is about the body origin, as the drag model wants.
    const float torque =
        -body->GetInertia() / mass * area * body->GetAngularVelocity() * angularDrag;
    body->ApplyTorque(torque, true);
  }
  return true;
}

void LH_b2BuoyancyController::Apply(b2Body* body) {
  // ApplyToFixture wakes the body it pushes, so sleeping bodies are left out here to let them
  // rest.
  if (!body || !body->IsAwake() || body->GetType() != b2_dynamicBody) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ApplyToFixture(f);
}

void LH_b2BuoyancyController::Draw(b2Draw* debugDraw) {
  if (!debugDraw) return;
  // The normal turned a quarter clockwise: (0, 1) gives (1, 0), a horizontal line.
  const b2Vec2 along(normal.y, -normal.x);
  const b2Vec2 centre = offset * normal;
  debugDraw->DrawSegment(
      centre + water::kDebugLineHalfLength * along, centre - water::kDebugLineHalfLength * along,
      b2Color(water::kDebugLineRed, water::kDebugLineGreen, water::kDebugLineBlue));
}

}  // namespace cf

// Submerged areas and centroids against values worked out by hand, and the
// forces the buoyancy controller derives from them.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "runtime/water/LH_b2BuoyancyController.h"

namespace cf {
namespace {

// The fluid lies below y = 2 m in every case.
const b2Vec2 kUp(0.0f, 1.0f);
constexpr float kSurface = 2.0f;

b2PolygonShape unitSquare() {
  b2PolygonShape s;
  s.SetAsBox(0.5f, 0.5f);
  return s;
}

TEST(SubmergedArea, ShapesAgainstHandWorkedValues) {
  b2CircleShape circle;
  circle.m_radius = 1.0f;
  // Right triangle, legs 2 m along +x and +y from (-1,-1); turned 90° it
  // covers x <= 1, y >= -1, y <= x around the body origin.
  b2PolygonShape triangle;
  const b2Vec2 corners[] = {{-1, -1}, {1, -1}, {-1, 1}};
  triangle.Set(corners, 3);
  b2ChainShape loop;
  const b2Vec2 square[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  loop.CreateLoop(square, 4);
  b2EdgeShape floor;
  floor.SetTwoSided(b2Vec2(-1, -0.5f), b2Vec2(1, -0.5f));
  const b2PolygonShape box = unitSquare();

  struct Case {
    const char* what;
    const b2Shape* shape;
    b2Vec2 position;
    float angle;
    float area;
    b2Vec2 centroid;
  } cases[] = {
      // Lower half of a 1 m square: 0.5 m², centre a quarter metre down.
      {"square half under", &box, {3, kSurface}, 0, 0.5f, {3, kSurface - 0.25f}},
      // Surface r/2 below the centre: segment of central angle 120°,
      // r²(π/3 − √3/4) = 0.614185, centroid 4 r sin³60° / (3 (2π/3 − sin120°))
      // = 0.705026 below the centre.
      {"circle a quarter under",
       &circle,
       {0, kSurface + 0.5f},
       0,
       0.614185f,
       {0, kSurface + 0.5f - 0.705026f}},
      // Under y = 0: the trapezoid y <= x <= 1, -1 <= y <= 0, area 3/2,
      // centroid (2/9, -5/9).
      {"triangle turned 90°",
       &triangle,
       {3, kSurface},
       b2_pi / 2,
       1.5f,
       {3 + 2.0f / 9, kSurface - 5.0f / 9}},
      {"square wholly under", &box, {0, 0}, 0.3f, 1.0f, {0, 0}},
      {"square above", &box, {0, kSurface + 0.6f}, 0, 0.0f, {0, 0}},
      // A closed outline: its segments' triangles add up to the area inside.
      {"chain square half under", &loop, {-2, kSurface}, 0, 0.5f, {-2, kSurface - 0.25f}},
      // A lone edge: the triangle it makes with the apex (0, 2).
      {"edge under", &floor, {0, kSurface}, 0, 0.5f, {0, kSurface - 1.0f / 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b2Transform xf(c.position, b2Rot(c.angle));
    b2Vec2 centroid(0, 0);
    float area =
        LH_b2BuoyancyController::ComputeSubmergedArea(c.shape, kUp, kSurface, xf, &centroid, 1.0f);
    EXPECT_NEAR(std::fabs(area), c.area, 1e-4f);
    if (c.area > 0) {
      EXPECT_NEAR(centroid.x, c.centroid.x, 1e-4f);
      EXPECT_NEAR(centroid.y, c.centroid.y, 1e-4f);
    }
  }
}

TEST(SubmergedArea, CircleHalfUnderHasItsCentroidFourROverThreePiDown) {
  b2CircleShape circle;
  circle.m_radius = 0.8f;
  b2Vec2 centroid;
  float area = LH_b2BuoyancyController::ComputeSubmergedArea(
      &circle, kUp, kSurface, b2Transform(b2Vec2(1, kSurface), b2Rot(0)), &centroid, 1.0f);
  EXPECT_NEAR(area, b2_pi * 0.64f / 2, 1e-5f);
  EXPECT_NEAR(centroid.y, kSurface - 4 * 0.8f / (3 * b2_pi), 1e-5f);
}

// A 1 kg unit box half under the surface in a world without gravity.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0, kSurface);
    body_ = world_.CreateBody(&def);
    b2PolygonShape shape = unitSquare();
    fixture_ = body_->CreateFixture(&shape, 1.0f);
    controller_.offset = kSurface;
    controller_.density = -2.0f;  // water of density 2, as the water sets it
  }
  b2Vec2 velocityAfterOneStep() {
    world_.Step(1.0f / 60.0f, 8, 3);
    return body_->GetLinearVelocity();
  }
  b2World world_{b2Vec2(0, 0)};
  LH_b2BuoyancyController controller_{&world_};
  b2Body* body_ = nullptr;
  b2Fixture* fixture_ = nullptr;
};

TEST_F(ControllerTest, HalfSubmergedBoxAtRestGetsOnlyBuoyancyUpward) {
  ASSERT_TRUE(controller_.ApplyToFixture(fixture_));
  // 10 × 2 × 0.5 = 10 N on 1 kg for 1/60 s; no drag at rest, no turn.
  b2Vec2 v = velocityAfterOneStep();
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 10.0f / 60, 1e-4f);
  EXPECT_NEAR(body_->GetAngularVelocity(), 0.0f, 1e-6f);
}

TEST_F(ControllerTest, DragActsAgainstMotionRelativeToTheCurrent) {
  controller_.density = 0.0f;  // drag only
  struct Case {
    const char* what;
    b2Vec2 bodyVelocity, current;
    float expectedX;
  } cases[] = {
      // Linear drag −2 × 0.5 × 1 m/s = −1 N for 1/60 s.
      {"still water", {1, 0}, {0, 0}, 1.0f - 1.0f / 60},
      {"moving with the current", {1, 0}, {1, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body_->SetTransform(b2Vec2(0, kSurface), 0);
    body_->SetLinearVelocity(c.bodyVelocity);
    body_->SetAngularVelocity(0);
    controller_.velocity = c.current;
    ASSERT_TRUE(controller_.ApplyToFixture(fixture_));
    EXPECT_NEAR(velocityAfterOneStep().x, c.expectedX, 1e-3f);
  }
}

TEST_F(ControllerTest, SpinningBoxIsSlowedAndDryBoxIsLeftAlone) {
  controller_.density = 0.0f;
  body_->SetAngularVelocity(3.0f);
  ASSERT_TRUE(controller_.ApplyToFixture(fixture_));
  world_.Step(1.0f / 60.0f, 8, 3);
  EXPECT_LT(body_->GetAngularVelocity(), 3.0f);

  body_->SetTransform(b2Vec2(0, kSurface + 0.6f), 0);
  EXPECT_FALSE(controller_.ApplyToFixture(fixture_));
}

}  // namespace
}  // namespace cf

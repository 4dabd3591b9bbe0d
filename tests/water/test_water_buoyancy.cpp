// Bodies in a document's water: floating at the depth their density gives,
// sinking, sensors ignored, and the splash a body raises as it enters.

#include <cmath>

#include "runtime/physics/LHDrawNode.h"
#include "runtime/water/LHWater.h"
#include "runtime/water/LH_b2BuoyancyController.h"
#include "tests/water/WaterTestSupport.h"

namespace cf::test {
namespace {

// The pool's surface and bottom, points (see make_fixtures.py).
constexpr float kSurface = 272.0f;
constexpr float kFloorTop = 112.0f;

TEST_F(WaterSceneTest, PlanksFloatAtTheDepthTheirDensityGivesAndAStoneSinks) {
  ASSERT_NE(load("pool.lhplist"), nullptr);
  frames(600);
  // A plank 1 m (32 points) thick of relative density s rests with s of it
  // under: its centre 16 − 32 s points above the surface.
  struct Case {
    const char* name;
    float density;
  } cases[] = {{"plankQuarter", 0.25f}, {"plankHalf", 0.5f}, {"plankThreeQuarters", 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(pointsOf(c.name).y, kSurface + 16 - 32 * c.density, 0.5f);
    EXPECT_NEAR(bodyOf(c.name)->GetLinearVelocity().Length(), 0.0f, 0.01f);
    EXPECT_NEAR(bodyOf(c.name)->GetAngle(), 0.0f, 0.01f);
  }
  EXPECT_NEAR(pointsOf("stone").y, kFloorTop + 16, 1.0f);
}

TEST_F(WaterSceneTest, SensorGetsNoBuoyancy) {
  ASSERT_NE(load("pool.lhplist"), nullptr);
  frames(30);
  // Free fall for half a second.
  EXPECT_NEAR(bodyOf("ghost")->GetLinearVelocity().y, -5.0f, 0.1f);
  EXPECT_FALSE(as<LHWater>("pool")->isBodyInWater(scene_->getChildNodeWithName("ghost")));
}

TEST_F(WaterSceneTest, BodyRaisesOneSplashWhereItEntersAndTheLineSettlesFlat) {
  ASSERT_NE(load("pond.lhplist"), nullptr);
  auto* pond = as<LHWater>("pond");
  Node* diver = scene_->getChildNodeWithName("diver");
  int frame = 0;
  while (!pond->isBodyInWater(diver) && frame < 120) {
    EXPECT_TRUE(pond->getWaves().empty());
    frame++;
    this->frame();
  }
  ASSERT_TRUE(pond->isBodyInWater(diver)) << "never entered";
  ASSERT_EQ(pond->getWaves().size(), 2u);
  // Where it went in, the line has risen (a negative value lifts it).
  const float entry = pond->globalXToWaveX(pointsOf("diver").x);
  EXPECT_NEAR(pond->getWaves()[0]->centre, entry, 1.0f);
  EXPECT_LT(pond->valueAt(entry), -1.0f);

  // It stays in: no second splash; the first ends after its 30 frames.
  for (int i = 0; i < 29; ++i) {
    this->frame();
    EXPECT_LE(pond->getWaves().size(), 2u);
  }
  EXPECT_TRUE(pond->getWaves().empty());
  frames(60);
  EXPECT_TRUE(pond->isBodyInWater(diver));
  EXPECT_TRUE(pond->getWaves().empty());
  const LHDrawNode* draw = pond->getDrawNode();
  for (const Vec2& p : draw->getPositions()) EXPECT_FLOAT_EQ(std::fabs(p.y), 80.0f);
}

TEST_F(WaterSceneTest, BodyLeavingTheWaterSplashesAgainOnReentry) {
  ASSERT_NE(load("pond.lhplist"), nullptr);
  auto* pond = as<LHWater>("pond");
  Node* diver = scene_->getChildNodeWithName("diver");
  b2Body* body = bodyOf("diver");
  frames(120);
  ASSERT_TRUE(pond->isBodyInWater(diver));
  ASSERT_TRUE(pond->getWaves().empty());
  body->SetTransform(b2Vec2(16, 14), 0);  // well above the water
  body->SetLinearVelocity(b2Vec2(0, 0));
  frame();
  EXPECT_FALSE(pond->isBodyInWater(diver));
  frames(60);
  EXPECT_TRUE(pond->isBodyInWater(diver));
  EXPECT_FALSE(pond->getWaves().empty());
}

TEST_F(WaterSceneTest, MirroredBodySplashesToo) {
  ASSERT_NE(load("pond.lhplist"), nullptr);
  auto* pond = as<LHWater>("pond");
  scene_->getChildNodeWithName("diver")->setScaleX(-1);
  for (int i = 0; i < 120 && pond->getWaves().empty(); ++i) frame();
  EXPECT_EQ(pond->getWaves().size(), 2u);
}

TEST_F(WaterSceneTest, WildSettingsAreHeldToRangesAndTheWorldStaysFinite) {
  ASSERT_NE(load("wild.lhplist"), nullptr);
  auto* wild = as<LHWater>("wild");
  EXPECT_EQ(wild->getNumLines(), 1.0f);
  EXPECT_LE(wild->getWaterDensity(), 1000.0f);
  frames(120);
  const b2Vec2 p = bodyOf("swimmer")->GetPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  for (const Vec2& v : wild->getDrawNode()->getPositions())
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

}  // namespace
}  // namespace cf::test

// The water line: its samples, the triangle strip drawn from them, and the
// lives of turbulence and splash waves.

#include <cmath>

#include "runtime/physics/LHDrawNode.h"
#include "runtime/water/LHWater.h"
#include "tests/water/WaterTestSupport.h"

namespace cf::test {
namespace {

// Sum of the strip's triangle areas, points².
float stripArea(const LHDrawNode* draw) {
  const auto& p = draw->getPositions();
  float sum = 0;
  for (std::size_t i = 0; i + 2 < p.size(); i += 3)
    sum += std::fabs((p[i + 1] - p[i]).cross(p[i + 2] - p[i])) / 2;
  return sum;
}

TEST_F(WaterSceneTest, StillWaterDrawsTheWholeRectangleFromOneSampleMoreThanItHasLines) {
  ASSERT_NE(load("pool.lhplist"), nullptr);
  auto* pool = as<LHWater>("pool");
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->isWater());
  EXPECT_EQ(pool->getContentSize().width, 0.0f);
  EXPECT_FLOAT_EQ(pool->getLineStep(), 30.0f);  // 900 points in 30 lines
  // colorOverlay "{{0.2,0.5},{0.9,0}}" as bytes, alpha 160.
  EXPECT_FLOAT_EQ(pool->getColor4F().r, 51 / 255.0f);
  EXPECT_FLOAT_EQ(pool->getColor4F().g, 127 / 255.0f);
  EXPECT_FLOAT_EQ(pool->getColor4F().b, 229 / 255.0f);
  EXPECT_FLOAT_EQ(pool->getColor4F().a, 160 / 255.0f);

  visit();
  const LHDrawNode* draw = pool->getDrawNode();
  // 31 samples: two corners, four points for the first segment, six for
  // each further one, three to close.
  EXPECT_EQ(draw->getPositions().size(), 2u + 4 + 6 * 29 + 3);
  EXPECT_NEAR(stripArea(draw), 900.0f * 160.0f, 1.0f);
  for (const Vec2& p : draw->getPositions()) {
    EXPECT_LE(std::fabs(p.x), 450.0f);
    EXPECT_FLOAT_EQ(std::fabs(p.y), 80.0f);
  }
  EXPECT_TRUE(draw->getColours().front() == pool->getColor4F());
}

TEST_F(WaterSceneTest, SplashWavesMoveApartFadeAndEndAfterTheirDuration) {
  ASSERT_NE(load("pool.lhplist"), nullptr);
  auto* pool = as<LHWater>("pool");
  auto [right, left] = pool->createSplash(300, 10, 40, 20);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  EXPECT_FLOAT_EQ(right->amplitude, 5.0f);
  EXPECT_FLOAT_EQ(right->left, 280.0f);
  EXPECT_FLOAT_EQ(left->right, 320.0f);
  EXPECT_EQ(pool->valueAt(250), 0.0f);  // outside both stretches

  for (int frame = 1; frame < 20; ++frame) {
    visit();
    ASSERT_EQ(pool->getWaves().size(), 2u) << "frame " << frame;
    EXPECT_FLOAT_EQ(right->left, 280.0f + frame);
    EXPECT_FLOAT_EQ(left->left, 280.0f - frame);
    EXPECT_LT(right->amplitude, frame == 1 ? 5.0001f : 5.0f);
  }
  visit();
  EXPECT_TRUE(pool->getWaves().empty());
  for (float x = 0; x <= 900; x += 30) EXPECT_EQ(pool->valueAt(x), 0.0f);
}

TEST_F(WaterSceneTest, SplashWithoutDurationOrWidthAddsNothing) {
  ASSERT_NE(load("pool.lhplist"), nullptr);
  auto* pool = as<LHWater>("pool");
  for (auto [w, t] : {std::pair{40.0f, 0.5f}, {0.0f, 20.0f}, {40.0f, NAN}, {-5.0f, 20.0f}}) {
    EXPECT_EQ(pool->createSplash(300, 10, w, t).first, nullptr) << w << " " << t;
  }
  EXPECT_TRUE(pool->getWaves().empty());
}

TEST_F(WaterSceneTest, TurbulenceRaisesAndLowersTheLineEveryFrame) {
  ASSERT_NE(load("rough.lhplist"), nullptr);
  auto* rough = as<LHWater>("rough");
  ASSERT_EQ(rough->getWaves().size(), 1u);
  visit();
  // sin((x + phase) / 20) × 4 after one step of phase 0.1.
  EXPECT_NEAR(rough->valueAt(100), 4 * std::sin(100.1f / 20), 1e-4f);
  const float before = rough->valueAt(100);
  visit();
  EXPECT_NE(rough->valueAt(100), before);
  // The endless wave stays.
  EXPECT_EQ(rough->getWaves().size(), 1u);
  // The drawn line follows it, points lowered by the wave value.
  const auto& p = rough->getDrawNode()->getPositions();
  EXPECT_NEAR(p[1].y, 80.0f - rough->valueAt(0), 1e-4f);
}

}  // namespace
}  // namespace cf::test

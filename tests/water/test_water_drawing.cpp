// The water as drawn on the software renderer: filled from its bottom edge
// up to the wave line, see-through in its colour, nothing above the line.

#include "runtime/water/LHWater.h"
#include "tests/support/Canvas.h"
#include "tests/support/TestTextures.h"
#include "tests/water/WaterTestSupport.h"

namespace cf::test {
namespace {

TEST_F(WaterSceneTest, WaterFillsFromItsBottomToTheWaveLine) {
  ASSERT_NE(load("pool.lhplist"), nullptr);
  auto* pool = as<LHWater>("pool");
  // A splash at x = 450 in wave coordinates (engine x 512) lifts the line there.
  pool->createSplash(450, 40, 120, 60);
  Canvas canvas(1024, 768);
  scene_->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
  canvas.renderer()->render();
  // "{{0.2,0.5},{0.9,0}}" at alpha 160 over black.
  const uint32_t water = 0xff20508f;
  const float lifted = pool->waveYToGlobalY(pool->valueAt(450));
  ASSERT_GT(lifted, 272.0f + 10);
  expectPixels(canvas,
               {
                   {100, 150, water},              // inside, away from the splash
                   {100, 280, kBlack},             // just over the still line
                   {512, int(lifted) - 3, water},  // under the raised crest
                   {40, 150, kBlack},              // left of the pool
                   {512, 105, kBlack},             // under its bottom (the floor)
               },
               3);
}

}  // namespace
}  // namespace cf::test

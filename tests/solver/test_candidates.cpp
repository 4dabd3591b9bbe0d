// Where the search drops shapes: the points it takes from a level's
// geometry and the heights it lets go at, on a hand-made layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/solver/Candidates.h"

namespace {

using namespace cf;
using namespace cf::solver;

// A plank (x 348-508, top at 274), a slot over a gap at x 568, a plank
// running off the left of the drop band, and a pool on the right.
LevelLayout layout() {
  LevelLayout l;
  l.band = Rect(2, 242, 1132, 306);  // x 2-1134, y 242-548
  l.platforms = {Rect(348, 250, 160, 24), Rect(-60, 250, 100, 24)};
  l.platformTests = l.platforms;
  l.slots = {Rect(526, 280, 84, 84)};
  l.outlines = {Rect(380, 260, 96, 96)};
  l.water = {Rect(800, 100, 300, 130)};
  return l;
}

TEST(SolverCandidates, GeometryGivesSlotsAndOutlinesFirstThenPlatformsThenWaterInsideTheBand) {
  const std::vector<float> xs = geometryXs(layout());
  ASSERT_GE(xs.size(), 6u);
  EXPECT_FLOAT_EQ(xs[0], 568);  // the slot
  EXPECT_FLOAT_EQ(xs[1], 428);  // the outline, which is also the plank's middle
  for (float x : xs) {
    EXPECT_GE(x, 2) << "outside the band";
    EXPECT_LE(x, 1134) << "outside the band";
  }
  for (float want : {428 - 160 / 6.0f, 428 + 160 / 6.0f, 348 + 16.0f, 508 - 16.0f, 24.0f, 950.0f})
    EXPECT_NE(std::find(xs.begin(), xs.end(), want), xs.end()) << want;
  for (std::size_t i = 0; i < xs.size(); ++i)
    for (std::size_t j = i + 1; j < xs.size(); ++j) EXPECT_GE(std::fabs(xs[i] - xs[j]), 6) << xs[i];
}

TEST(SolverCandidates, TheGridSpansWhatCanBeStoodOnAndSkipsWhatIsTaken) {
  const LevelLayout l = layout();
  const std::vector<float> taken = geometryXs(l);
  const std::vector<float> grid = gridXs(l, 20, taken);
  ASSERT_FALSE(grid.empty());
  EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
  for (float x : grid) {
    EXPECT_GE(x, 2);
    EXPECT_LE(x, 1134);
    for (float t : taken) EXPECT_GE(std::fabs(x - t), 10) << x;
    const bool nearSomething = (x >= 328 && x <= 528) || x <= 60 || (x >= 780 && x <= 1120);
    EXPECT_TRUE(nearSomething) << x;
  }
}

TEST(SolverCandidates, WithMovingPlatformsTheGridSpansTheWholeBand) {
  LevelLayout l = layout();
  l.movers = {Rect(600, 300, 64, 64)};
  const std::vector<float> geometry = geometryXs(l);
  EXPECT_NE(std::find(geometry.begin(), geometry.end(), 632.0f), geometry.end());
  const std::vector<float> grid = gridXs(l, 20, geometry);
  ASSERT_FALSE(grid.empty());
  EXPECT_LT(grid.front(), 50);
  EXPECT_GT(grid.back(), 1100);
  EXPECT_NE(std::find_if(grid.begin(), grid.end(), [](float x) { return x > 640 && x < 760; }),
            grid.end())
      << "nothing stands there at the start, but a moving platform may";
}

TEST(SolverCandidates, AShapeIsLetGoJustAboveWhatHoldsItOrNotAtAll) {
  const LevelLayout l = layout();
  struct Case {
    float x, surface, half, margin;
    float want;  // NaN: no drop there
    const char* why;
  };
  const Case cases[] = {
      {428, 274, 32, 20, 326, "above the plank"},
      {428, 100, 32, 20, 242, "low surface: the band's bottom"},
      {428, 500, 32, 80, 548, "high: the band's top"},
      {428, 530, 32, 20, kNoSurface, "the stack reaches above the band"},
      {650, kNoSurface, 32, 20, kNoSurface, "nothing below: it would fall out"},
      {950, kNoSurface, 32, 20, 242, "open water: as low as the band allows"},
      {30, 240, 2, 8, kNoSurface, "its centre on a platform: sent back"},
  };
  for (const Case& c : cases) {
    const float y = dropHeight(l, c.x, c.surface, c.half, c.margin);
    if (std::isnan(c.want))
      EXPECT_TRUE(std::isnan(y)) << c.why << ": " << y;
    else
      EXPECT_FLOAT_EQ(y, c.want) << c.why;
  }
}

}  // namespace

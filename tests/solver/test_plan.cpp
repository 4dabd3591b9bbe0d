// A plan becomes the script the game replays: the file the solver writes,
// comments and all, must read back as exactly the events it played.

#include <gtest/gtest.h>

#include "engine/core/InputScript.h"
#include "tools/solver/Plan.h"

namespace {

using namespace cf;
using namespace cf::solver;

Plan twoDropsAndAPump() {
  Plan p;
  p.steps.push_back({PlanStep::Kind::Drop, 3.5, 4.0, {640, 247.4f}, "shapeBox1"});
  p.steps.push_back({PlanStep::Kind::Pump, 5.0, 8.5, {200, 350}, "pump"});
  p.steps.push_back({PlanStep::Kind::Drop, 9.1, 9.6, {380.6f, 300}, "shapeStarGrey1"});
  return p;
}

TEST(SolverPlan, TheWrittenScriptReadsBackAsThePlayedEventsWithTheFingerBelowTheShape) {
  const Plan plan = twoDropsAndAPump();
  InputScript played, written;
  std::string error;
  ASSERT_TRUE(parseInputScript(scriptEvents(plan), "played", played, &error)) << error;
  ASSERT_TRUE(parseInputScript(scriptText(plan, {"Morning Star, level 2: a header", ""}), "written",
                               written, &error))
      << error;
  ASSERT_EQ(played.events.size(), 6u);
  ASSERT_EQ(written.events.size(), played.events.size());
  for (std::size_t i = 0; i < played.events.size(); ++i) {
    EXPECT_EQ(written.events[i].time, played.events[i].time) << i;
    EXPECT_EQ(written.events[i].kind, played.events[i].kind) << i;
    EXPECT_EQ(written.events[i].point, played.events[i].point) << i;
  }
  using K = ScriptEvent::Kind;
  // A drop: down and up at the same point, 150 below where the shape goes.
  EXPECT_EQ(played.events[0].kind, K::PointerDown);
  EXPECT_EQ(played.events[0].point, Vec2(640, 97));
  EXPECT_EQ(played.events[1].kind, K::PointerUp);
  EXPECT_EQ(played.events[1].point, Vec2(640, 97));
  // A pump is touched where it is, for as long as it is held.
  EXPECT_EQ(played.events[2].point, Vec2(200, 350));
  EXPECT_DOUBLE_EQ(played.events[3].time - played.events[2].time, 3.5);
  EXPECT_EQ(played.events[4].point, Vec2(381, 150));
}

TEST(SolverPlan, AShiftMovesTheDropsAndLeavesThePumpWhereItIs) {
  const Plan moved = twoDropsAndAPump().shifted({-7, 0});
  EXPECT_EQ(moved.steps[0].at, Vec2(633, 247.4f));
  EXPECT_EQ(moved.steps[1].at, Vec2(200, 350));
  EXPECT_EQ(moved.steps[2].at, Vec2(373.6f, 300));
  EXPECT_EQ(moved.drops(), 2);
}

TEST(SolverPlan, TimesRoundUpToTheScriptsTenth) {
  const std::pair<double, double> cases[] = {
      {3.0, 3.0}, {3.01, 3.1}, {3.0166667, 3.1}, {2.9999999999, 3.0}, {0.05, 0.1}};
  for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(roundUpToTenth(in), out) << in;
}

}  // namespace

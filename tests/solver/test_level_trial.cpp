// Tries in one process: what a level offers is read as play begins, and one
// try leaves nothing behind for the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/data/FileUtils.h"
#include "game/GameData.h"
#include "tools/solver/Figures.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/Search.h"

namespace {

using namespace cf;
using namespace cf::solver;

TEST(SolverTrial, TheLayoutIsReadAsPlayBegins) {
  LevelTrial trial;
  std::string error;
  ASSERT_TRUE(trial.open(15, CF_TEST_LEVEL_FIXTURES, &error)) << error;
  const LevelLayout& l = trial.layout();
  EXPECT_NEAR(l.playStart, 3.0, 0.05);  // "Ready?" and "Go !"
  ASSERT_EQ(l.queue.size(), 2u);
  EXPECT_EQ(l.queue[0].name, "shapeBox1");  // first to drop first
  EXPECT_FALSE(l.queue[0].darkStar);
  EXPECT_TRUE(l.queue[1].darkStar);
  // The star already in a slot counts as offered: one dark star waits in the queue and one sits in
  // its slot, which makes 2.
  EXPECT_EQ(l.starsOffered, 2);
  EXPECT_EQ(l.starsInSlotsAtStart, std::vector<std::string>{"shapeStarGreySide"});
  EXPECT_EQ(l.slots.size(), 2u);
  EXPECT_EQ(l.platforms.size(), 2u);
  // Shapes held 150 above the touch band land between y 90 and 400 from the top.
  EXPECT_NEAR(l.band.getMinY(), 640 - 400, 3);
  // Layout heights count up from the bottom of a 640-high screen, so 90 from the top becomes 550,
  // and the tolerance of 3 accepts a band top from 547 to 553.
  EXPECT_NEAR(l.band.getMaxY(), 640 - 90, 3);
}

TEST(SolverTrial, ATryEndsTheSameWhateverWasPlayedBeforeAndTheProcessIsGivenBack) {
  // Both values are read before the trial exists and compared after the inner scope has destroyed
  // it, so the last two checks see what the process is left with.
  const std::string savesBefore = FileUtils::getInstance()->getWritablePath();
  const bool soundBefore = GameData::GetInstance()->soundOn;
  {
    LevelTrial trial;
    std::string error;
    ASSERT_TRUE(trial.open(2, CF_TEST_RESOURCES, &error)) << error;
    EXPECT_NE(FileUtils::getInstance()->getWritablePath(), savesBefore)
        << "saves in a scratch folder";
    const SearchResult found = Search(trial, 600).run();
    ASSERT_TRUE(found.solved);
    EXPECT_GT(found.effort, 0);
    EXPECT_LE(found.effort, found.tries);

    // The search has already played its own tries in this same trial, so an equal score here shows
    // that the plan does not depend on when it is played.
    const TrialResult first = trial.play(found.plan, Probe{});
    ASSERT_TRUE(first.wonAllStars());
    EXPECT_EQ(first.outcome.score, found.result.outcome.score);
    // A try that fails half-way with a finger still down, then the win again.
    Plan off = found.plan.shifted({-400, 0});
    // Only this shifted copy gets the late release; found.plan keeps its own times, because it is
    // played once more below as the reference.
    off.steps.back().release = 70;
    EXPECT_FALSE(trial.play(off, Probe{}).wonAllStars());
    // A fixed seed gives the same disturbing play on every run. Its result is not checked, since
    // it only has to come between the two wins.
    std::mt19937_64 random(7);
    trial.play(randomPlan(trial.layout(), random), Probe{});
    const TrialResult again = trial.play(found.plan, Probe{});
    EXPECT_TRUE(again.wonAllStars());
    EXPECT_EQ(again.outcome.score, first.outcome.score);
    // Time left and end time are compared exactly, with no tolerance, so even a small carry-over
    // from the tries in between shows up.
    EXPECT_EQ(again.outcome.timeLeft, first.outcome.timeLeft);
    EXPECT_EQ(again.endedAt, first.endedAt);
  }
  EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), savesBefore);
  EXPECT_EQ(GameData::GetInstance()->soundOn, soundBefore);
}

TEST(SolverTrial, RandomPlaysDropOverThePlatformsInsideTheBandAndRepeatWithTheirSeed) {
  LevelLayout l;
  l.playStart = 3;
  l.band = Rect(2, 242, 1132, 306);
  l.platforms = {Rect(348, 250, 160, 24), Rect(700, 300, 80, 24)};
  l.platformTests = {Rect(348, 250, 160, 24), Rect(700, 300, 80, 24)};
  l.queue = {{"a", 30, 30, false}, {"b", 30, 30, false}, {"c", 30, 30, true}};
  l.pumps = {{200, 350}};
  std::mt19937_64 one(5), two(5);
  const Plan plan = randomPlan(l, one);
  // Three queued shapes and one pump give four steps, with the drops in front and the pump last.
  ASSERT_EQ(plan.steps.size(), 4u);
  // The first press is measured from the start of play and each later one from the release before
  // it: with playStart 3, the first must fall between 3.5 and 6.1.
  double before = l.playStart;
  for (std::size_t i = 0; i < 3; ++i) {
    const PlanStep& s = plan.steps[i];
    EXPECT_EQ(s.kind, PlanStep::Kind::Drop);
    EXPECT_GE(s.press, before + 0.5);
    EXPECT_LE(s.press, before + 3.1);
    const bool over = (s.at.x >= 348 && s.at.x <= 508) || (s.at.x >= 700 && s.at.x <= 780);
    EXPECT_TRUE(over) << s.at.x;
    EXPECT_TRUE(l.band.containsPoint(s.at)) << s.at.y;
    // Being in the band is not enough: the point (400, 260) lies in the band, which starts at 242,
    // but also inside the first plank, which spans 250 to 274.
    for (const Rect& p : l.platformTests) EXPECT_FALSE(p.containsPoint(s.at)) << "sent back";
    before = s.release;
  }
  EXPECT_EQ(plan.steps[3].kind, PlanStep::Kind::Pump);
  EXPECT_EQ(plan.steps[3].at, Vec2(200, 350));
  // The second generator starts from the same seed and has not been used yet, so it must lead to
  // the same script events.
  EXPECT_EQ(scriptEvents(randomPlan(l, two)), scriptEvents(plan));
}

}  // namespace

namespace {

// A win of the swell fixture that stands in for level 32: the swell and the
// pump keep the stars moving under the roof to the end, so nothing ever rests.
TEST(SolverTrial, AWinWhoseScoreCountsNoShapeAtRestIsWarned) {
  LevelTrial trial;
  std::string error;
  ASSERT_TRUE(trial.open(32, CF_TEST_LEVEL_FIXTURES, &error)) << error;
  Plan plan;
  plan.steps.push_back({PlanStep::Kind::Drop, 4.0, 4.5, {400, 290}, "shapeStarGrey1"});
  plan.steps.push_back({PlanStep::Kind::Drop, 6.0, 6.5, {520, 290}, "shapeStarGrey2"});
  plan.steps.push_back({PlanStep::Kind::Pump, 7.5, 11.0, {200, 350}, "pump"});
  // The search result is filled in by hand, so the warnings are judged on this exact win without
  // running a search.
  SearchResult found;
  found.solved = true;
  found.plan = plan;
  found.result = trial.play(plan, Probe{});
  // The win has to hold first, because a lost try could also award nothing and would make the next
  // check meaningless.
  ASSERT_TRUE(found.result.wonAllStars());
  EXPECT_EQ(found.result.awarded, 0);
  const std::vector<std::string> warnings = designWarnings(trial.layout(), found);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "the win's score counts no shape at rest (score 0)"),
            warnings.end());
}

}  // namespace

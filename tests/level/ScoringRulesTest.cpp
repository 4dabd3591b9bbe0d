// Settling and scoring on the smallest level that shows each rule
// (tests/fixtures/level/rules.scene): a box outline tagged TAG_5 around
// (568,260), x 520-616 and y 212-308, on a plank whose top is at y 212.

#include <gtest/gtest.h>

#include "game/GameHUDAsset.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/LogCapture.h"

namespace cf::test {
namespace {

class ScoringRulesTest : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    // Level index 5: a level without a tutorial.
    ASSERT_NE(startDocument(CF_TEST_LEVEL_FIXTURES, "Publish/rules.lhplist", 5), nullptr);
    zone_ = level_->getChildNodeWithName("shapeBoxEmpty");
    ASSERT_NE(zone_, nullptr);
    runUntilPlaying();
  }
  // Drops the next shape with its centre at `at` and waits for it to score.
  int dropAndSettle(Vec2 at) {
    const int before = level_->nodes().hud->getScore();
    const Vec2 finger = at - Vec2(0, 150);
    InputSystem::dispatchTouchBegan(0, finger);
    runFor(0.4);
    InputSystem::dispatchTouchEnded(0, finger);
    EXPECT_TRUE(runUntilTrue([&] { return level_->nodes().hud->getScore() != before; }, 5))
        << "the shape dropped at " << at.x << "," << at.y << " never scored";
    return level_->nodes().hud->getScore() - before;
  }
  Node* zone_ = nullptr;
};

TEST_F(ScoringRulesTest, OutlineMultipliesOnlyItsExactShapeAndKeepsCountingOnceFaded) {
  EXPECT_EQ(dropAndSettle({530, 300}), 1000) << "a yellow square is never multiplied";
  EXPECT_EQ(zone_->getOpacity(), 255);
  EXPECT_EQ(dropAndSettle({600, 300}), 5000) << "a box resting in a TAG_5 outline";
  runFor(1.1);
  EXPECT_EQ(zone_->getOpacity(), 10) << "the outline fades after multiplying";
  EXPECT_EQ(dropAndSettle({530, 360}), 5000) << "the faded outline still counts";
  EXPECT_EQ(dropAndSettle({720, 300}), 1000) << "a box outside the outline";
  runFor(3);
  EXPECT_EQ(level_->nodes().hud->getScore(), 12000) << "each shape scores once";
  for (int points : pendingScores()) EXPECT_EQ(points, 0);
}

TEST_F(ScoringRulesTest, DroppedExplosiveShapeCarriesTheExplosiveTag) {
  for (Vec2 at : {Vec2{530, 300}, Vec2{600, 300}, Vec2{530, 360}, Vec2{720, 300}})
    dropAndSettle(at);
  const std::vector<PlacedShape>& placed = level_->rules().placed;
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_NE(placed[2].node->getTag(), 100);
  EXPECT_EQ(placed[3].node->getTag(), 100);
}

}  // namespace
}  // namespace cf::test

namespace cf::test {
namespace {

// A queue entry matching no shape is used up with one log line; its name
// comes from the document, so the line repeats only the start of it
// (tests/fixtures/level/unknown_shape.scene: a 126-character name).
TEST_F(LevelPlay, UnknownQueueEntryIsUsedUpAndItsNameCutShortInTheLog) {
  ASSERT_NE(startDocument(CF_TEST_LEVEL_FIXTURES, "Publish/unknown_shape.lhplist", 5), nullptr);
  runUntilPlaying();
  LogCapture log;
  InputSystem::dispatchTouchBegan(0, {530, 150});
  runFor(0.4);
  InputSystem::dispatchTouchEnded(0, {530, 150});
  step();
  EXPECT_EQ(level_->queue().getHudShapes()->count(), 0u);
  EXPECT_EQ(level_->rules().placed.size(), 0u) << "nothing falls";
  ASSERT_EQ(log.count("no shape frame for pebble"), 1u);
  for (const std::string& line : log.lines)
    if (line.find("no shape frame") != std::string::npos) {
      EXPECT_NE(line.find("…"), std::string::npos) << line;
      EXPECT_LT(line.size(), 150u) << line;
    }
}

}  // namespace
}  // namespace cf::test

// The HUD's clock, dial, score and time bonus on the real HUD document,
// inside the level-1 document loaded as a plain scene (nothing starts it).

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "game/GameEngine.h"
#include "game/GameHUDAsset.h"
#include "runtime/LHScene.h"
#include "runtime/LHUINode.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/HeadlessStart.h"
#include "tests/support/LogCapture.h"

namespace cf {
namespace {

// Each test gets a freshly loaded scene and a HUD built into that scene's UI node, then drives the
// clock in one of two ways. Either it sets a timer state and lets frames pass, or it calls the
// timer update directly, with no frames run. Results are read back from the label text, the dial's
// percentage and the score that GameEngine holds.
class GameHUDAssetTest : public ::testing::Test {
 protected:
  // The order matters: the HUD needs the scene's UI node, and the scene needs the headless start.
  // A failed ASSERT here makes gtest skip the test body, so the tests use both pointers unchecked.
  void SetUp() override {
    ASSERT_TRUE(test::startHeadless(284, 160, CF_TEST_RESOURCES));
    scene_ = LHScene::createWithContentOfFile("Publish/1.lhplist");
    ASSERT_NE(scene_, nullptr);
    Director::getInstance()->runWithScene(scene_);
    hud_ = GameHUDAsset::createWithName("GameHUD", "GameHUDAsset.lhasset", scene_->getUINode());
    ASSERT_NE(hud_, nullptr);
    ASSERT_NE(hud_->getClockDial(), nullptr) << "the document's clock-time makes the dial";
  }
  void TearDown() override { Director::getInstance()->reset(); }

  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
  // 0.95 s gives 57 frames, 0.1 s gives 6.
  void run(double seconds) { test::runFrames(int(seconds * 60 + 0.5)); }
  std::string clock() const { return hud_->getTimerLabel()->getString(); }
  float dial() const { return hud_->getClockDial()->getPercentage(); }

  LHScene* scene_ = nullptr;
  GameHUDAsset* hud_ = nullptr;
};

TEST_F(GameHUDAssetTest, RunningClockTicksEverySecondAndTheDialEmptiesAtSixty) {
  EXPECT_EQ(clock(), "60");
  EXPECT_FLOAT_EQ(dial(), 100);
  hud_->SetTimerState(GameHUDAsset::kTimerRun);
  run(0.95);
  EXPECT_EQ(clock(), "60");
  // 57 + 6 = 63 frames, just past the first full second at 60.
  run(0.1);
  EXPECT_EQ(clock(), "59");
  EXPECT_NEAR(dial(), 100 - 100 / 60.0, 0.5);
  run(59.0);
  EXPECT_EQ(clock(), "0");
  EXPECT_FLOAT_EQ(dial(), 0);
  run(3.0);
  EXPECT_EQ(clock(), "0") << "the clock stops at 0";
  EXPECT_FLOAT_EQ(hud_->getTimeLeft(), 0);
}

TEST_F(GameHUDAssetTest, StoppedClockFreezesNumberAndDial) {
  hud_->SetTimerState(GameHUDAsset::kTimerRun);
  // 1383 frames, three past the 23rd second, so 60 - 23 = 37 does not hang on the exact frame of a
  // tick.
  run(23.05);
  ASSERT_EQ(clock(), "37");
  hud_->SetTimerState(GameHUDAsset::kTimerFreeze);
  const float frozen = dial();
  run(5.0);
  EXPECT_EQ(clock(), "37");
  EXPECT_FLOAT_EQ(dial(), frozen);
}

TEST_F(GameHUDAssetTest, UnknownTimerStateOnlyLogs) {
  test::LogCapture log;
  hud_->SetTimerState(5);
  run(2.0);
  EXPECT_EQ(log.count("HUD: Check TimerState"), 1u);
  EXPECT_EQ(clock(), "60");
  EXPECT_FLOAT_EQ(dial(), 100);
}

// Points add up, 1500 + 1000 = 2500, and GameEngine holds the running total after each call.
TEST_F(GameHUDAssetTest, ScoreGoesToTheLabelAndToTheLevelBeingPlayed) {
  hud_->UpdateGameScore(1500);
  hud_->UpdateGameScore(1000);
  EXPECT_EQ(hud_->getScoreLabel()->getString(), "2500");
  EXPECT_EQ(GameEngine::GetInstance()->levelScore, 2500);
}

TEST_F(GameHUDAssetTest, TimeBonusIsTheShareOfTheMinuteLeft) {
  struct Case {
    int secondsLeft, score, bonus, percent;
  };
  const Case cases[] = {
      {30, 9000, 4500, 50},   // the example of the design
      {0, 9000, 0, 0},        // time up: nothing
      {60, 1234, 1234, 100},  // untouched clock doubles the score
      {37, 1000, 616, 61},    // truncated, not rounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsLeft);
    // A new HUD for each case, as both the clock and the score carry over between calls.
    GameHUDAsset* hud =
        GameHUDAsset::createWithName("GameHUD", "GameHUDAsset.lhasset", scene_->getUINode());
    for (int tick = 0; tick < 60 - c.secondsLeft; ++tick) hud->UpdateTimer(1);
    hud->UpdateGameScore(c.score);
    // TimeBonus also adds the bonus to the score, so it runs once and before the score checks.
    // With 37 s left, 37 / 60 of 1000 is 616.67, kept as 616, and 61.67% as 61.
    EXPECT_EQ(hud->TimeBonus(), c.percent);
    EXPECT_EQ(hud->getScore(), c.score + c.bonus);
    EXPECT_EQ(GameEngine::GetInstance()->levelScore, c.score + c.bonus);
  }
}

}  // namespace
}  // namespace cf

// Level 1 played headless from its real document: the opening, the
// committed solution, the ways to lose, refused drops, pausing and the back
// key. Points are scene points (y up); level 1's planks are centred at
// (428,260) and (708,260), the gap between them runs from x 508 to 628.

#include <gtest/gtest.h>

#include "engine/core/TransitionScene.h"
#include "game/GameEngine.h"
#include "game/GameHUDAsset.h"
#include "game/GameOverScene.h"
#include "game/LevelTuning.h"
#include "game/PauseScreenAsset.h"
#include "runtime/LHAsset.h"
#include "runtime/LHSprite.h"
#include "screens/MainMenuScene.h"
#include "screens/ResultScene.h"
#include "tests/support/LevelPlay.h"

namespace cf::test {
namespace {

// Fingers for level 1 (the shape is held 150 points above them).
constexpr Vec2 kBridgeFinger{568, 140};   // the bar across the gap
constexpr Vec2 kOnPlankFinger{428, 110};  // held over the left plank's centre
constexpr Vec2 kClearFinger{150, 150};    // over nothing at all

class LevelOneTest : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    LevelScene::setOutcomeObserver(
        [this](const LevelOutcome& o) { outcomes_.push_back(describeLevelOutcome(o)); });
    ASSERT_NE(start(1), nullptr);
  }
  std::vector<std::string> outcomes_;  // the lines a --level run would print
  std::size_t queued() const { return level_->queue().getHudShapes()->count(); }
  std::size_t placed() const { return level_->rules().placed.size(); }
  // The failure screen's line saying why; "" without a screen or a line.
  std::string failureReason() const {
    auto* screen = runningAs<GameOverScene>();
    return screen && screen->getReason() ? screen->getReason()->getString() : "";
  }
  // Press, wait for the shape to arrive under the finger, let go there.
  void drop(Vec2 finger) {
    InputSystem::dispatchTouchBegan(0, finger);
    runFor(0.4);
    InputSystem::dispatchTouchEnded(0, finger);
    step();
  }
};

TEST_F(LevelOneTest, TutorialThenReadyThenGoBeforeAnyTouchIsTaken) {
  // Tutorial 3.5 s + 1 s, then "Ready?" and "Go !" of 1.5 s each.
  runUntil(4.4);
  EXPECT_EQ(level_->getStartStage(), 0) << "the tutorial plays first";
  EXPECT_EQ(labelShowing(level_, "Ready?"), nullptr);
  runUntil(4.6);
  EXPECT_NE(labelShowing(level_, "Ready?"), nullptr);

  // During the opening nothing takes a touch: no pick, no drop, no pause.
  drag(kBridgeFinger, kBridgeFinger + Vec2(0, 10));
  tap(centreOf(level_->nodes().pauseButton));
  runUntil(6.2);
  EXPECT_NE(labelShowing(level_, "Go !"), nullptr);
  drop(kBridgeFinger);
  EXPECT_EQ(level_->queue().getCurrentShape(), nullptr);
  EXPECT_EQ(queued(), 3u);
  EXPECT_EQ(placed(), 0u);
  EXPECT_FALSE(level_->isPaused());
  EXPECT_FALSE(level_->isPlaying());
  EXPECT_EQ(level_->nodes().hud->getTimerLabel()->getString(), "60") << "the clock waits for Go";

  runUntil(7.6);
  EXPECT_TRUE(level_->isPlaying());
  drop(kBridgeFinger);
  EXPECT_EQ(queued(), 2u) << "after Go a drop is taken";
  EXPECT_EQ(placed(), 1u);
}

TEST_F(LevelOneTest, SolutionWinsWithCountdownAndTimeBonus) {
  playScript(CF_TEST_SOURCE_DIR "/content/solutions/1.script");
  ASSERT_TRUE(runUntilTrue([&] { return queued() == 0; }, 20)) << "the solution drops everything";
  const double lastDrop = now();

  runUntil(lastDrop + 2.9);
  EXPECT_EQ(labelShowing(level_, "3"), nullptr);
  runUntil(lastDrop + 3.05);
  ASSERT_NE(labelShowing(level_, "3"), nullptr) << "3 shows 3 s after the last drop";
  EXPECT_TRUE(labelShowing(level_, "3")->isOutlineEnabled()) << "rimmed, to read on any sky";
  runUntil(lastDrop + 4.05);
  EXPECT_NE(labelShowing(level_, "2"), nullptr);
  const std::string frozen = level_->nodes().hud->getTimerLabel()->getString();
  runUntil(lastDrop + 5.05);
  EXPECT_NE(labelShowing(level_, "1"), nullptr);
  EXPECT_EQ(level_->nodes().hud->getTimerLabel()->getString(), frozen) << "clock stopped at 2";
  const int scoreBefore = level_->nodes().hud->getScore();
  EXPECT_EQ(scoreBefore, 1100 + 1000 + 10000) << "bar, box and dark star all settled";
  EXPECT_FALSE(level_->nodes().timeBonus->isVisible());

  runUntil(lastDrop + 6.05);
  const int left = std::stoi(frozen);
  const int bonus = int(float(left) / 60.0f * float(scoreBefore));
  EXPECT_EQ(level_->nodes().hud->getScore(), scoreBefore + bonus);
  EXPECT_EQ(GameEngine::GetInstance()->levelScore, scoreBefore + bonus);
  EXPECT_EQ(GameEngine::GetInstance()->levelStars, 1) << "the dark star rests in its slot";
  EXPECT_TRUE(level_->nodes().timeBonus->isVisible());
  EXPECT_EQ(level_->nodes().timeBonusLabel->getString(),
            "Time Bonus = " + std::to_string(int(float(left) / 60.0f * 100.0f)) + "%");
  EXPECT_FALSE(level_->phase() == LevelPhase::Failed);

  runUntil(lastDrop + 8.9);
  EXPECT_EQ(running(), level_) << "the result screen follows 3 s after the win";
  runUntil(lastDrop + 9.5);
  EXPECT_NE(runningAs<ResultScene>(), nullptr);
  EXPECT_EQ(outcomes_,
            std::vector<std::string>{"level 1 won: score " + std::to_string(scoreBefore + bonus) +
                                     ", stars 1 of 1, time left " + frozen + " s"});
}

// Paused as the last shape falls, and again inside the countdown: the clock,
// the bodies, the scoring and the countdown all wait, however long the
// overlay stays; after Continue the level goes on from there and is won with
// every shape scored.
TEST_F(LevelOneTest, PausedThroughTheCountdownNothingIsDecidedUntilContinue) {
  playScript(CF_TEST_SOURCE_DIR "/content/solutions/1.script");
  ASSERT_TRUE(runUntilTrue([&] { return queued() == 0; }, 20));
  auto* star = level_->rules().darkStars[0];
  auto holdPaused = [&](const char* when) {
    SCOPED_TRACE(when);
    tap(centreOf(level_->nodes().pauseButton));
    ASSERT_TRUE(level_->isPaused());
    const std::string clock = level_->nodes().hud->getTimerLabel()->getString();
    const int score = level_->nodes().hud->getScore();
    const int countdown = level_->getCountdown();
    const std::vector<int> pending = pendingScores();
    const Vec2 starAt = star->getPosition();
    runFor(70);  // past the countdown and past the clock
    EXPECT_TRUE(outcomes_.empty()) << outcomes_[0];
    EXPECT_EQ(running(), level_);
    EXPECT_TRUE(level_->isPaused());
    EXPECT_FALSE(level_->phase() == LevelPhase::Failed);
    EXPECT_FALSE(level_->nodes().timeBonus->isVisible());
    EXPECT_EQ(level_->getCountdown(), countdown);
    EXPECT_EQ(level_->nodes().hud->getTimerLabel()->getString(), clock);
    EXPECT_EQ(level_->nodes().hud->getScore(), score);
    EXPECT_EQ(pendingScores(), pending);
    EXPECT_EQ(star->getPosition(), starAt) << "bodies stay where they were";
    tap(centreOf(level_->nodes().pauseScreen->getContinueButton()));
    EXPECT_FALSE(level_->isPaused());
  };
  ASSERT_GT(pendingScores().back(), 0) << "the star has not scored yet";
  holdPaused("while the star falls");
  ASSERT_TRUE(runUntilTrue([&] { return labelShowing(level_, "3") != nullptr; }, 5));
  holdPaused("inside the countdown");

  ASSERT_TRUE(runUntilTrue([&] { return runningAs<ResultScene>() != nullptr; }, 10));
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_EQ(outcomes_[0].rfind("level 1 won", 0), 0u) << outcomes_[0];
  const int shapes = 1100 + 1000 + 10000;
  const int bonus = int(level_->nodes().hud->getTimeLeft() / 60.0f * float(shapes));
  EXPECT_EQ(GameEngine::GetInstance()->levelScore, shapes + bonus) << "every shape scored";
}

TEST_F(LevelOneTest, AWonLevelCannotBeLeftBeforeTheResultScreenSavesIt) {
  playScript(CF_TEST_SOURCE_DIR "/content/solutions/1.script");
  ASSERT_TRUE(runUntilTrue([&] { return queued() == 0; }, 20));
  ASSERT_TRUE(runUntilTrue([&] { return level_->nodes().timeBonus->isVisible(); }, 10));

  // Three seconds before the result screen: every way out of the level.
  tap(centreOf(level_->nodes().pauseButton));
  EXPECT_FALSE(level_->isPaused()) << "a decided level takes no pause";
  backKey();
  backKey();
  tap(centreOf(level_->nodes().pauseScreen->getExitButton()));
  tap(centreOf(level_->nodes().restartButton));
  runFor(0.6);
  EXPECT_EQ(running(), level_);
  runFor(3);
  EXPECT_NE(runningAs<ResultScene>(), nullptr);
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_EQ(outcomes_[0].rfind("level 1 won", 0), 0u) << outcomes_[0];
}

TEST_F(LevelOneTest, StarLeftOutOfItsSlotLosesAtTheEndOfTheCountdown) {
  runUntilPlaying();
  drop(kBridgeFinger);
  runFor(1);
  drop({420, 160});  // the box onto the left plank
  runFor(1);
  drop({708, 170});  // the star onto the right plank, away from the slot
  const double lastDrop = now();
  runUntil(lastDrop + 5.9);
  EXPECT_FALSE(level_->phase() == LevelPhase::Failed) << "the countdown decides only at its end";
  EXPECT_EQ(GameEngine::GetInstance()->levelStars, 0);
  runUntil(lastDrop + 6.05);
  EXPECT_TRUE(level_->phase() == LevelPhase::Failed);
  EXPECT_EQ(level_->getFailure(), LevelFailure::NoStar);
  EXPECT_FALSE(level_->nodes().timeBonus->isVisible());
  runFor(0.4);
  EXPECT_NE(runningAs<GameOverScene>(), nullptr) << "at once, without the 2 s wait";
  EXPECT_EQ(failureReason(), "No star won");
  EXPECT_EQ(outcomes_, std::vector<std::string>{"level 1 failed: no star"});
}

// Each tick counts the stars afresh: a dark star that was in its slot at the
// first tick but has left it by the last one earns nothing. Lifting the star
// onto the right plank stands in for it rolling out.
TEST_F(LevelOneTest, DarkStarLeavingItsSlotBeforeTheLastTickDoesNotCount) {
  playScript(CF_TEST_SOURCE_DIR "/content/solutions/1.script");
  ASSERT_TRUE(runUntilTrue([&] { return queued() == 0; }, 20));
  const double lastDrop = now();
  runUntil(lastDrop + 3.05);
  ASSERT_EQ(GameEngine::GetInstance()->levelStars, 1)
      << "the star is in its slot at the first tick";
  ASSERT_EQ(level_->rules().darkStars.size(), 1u);
  auto* star = level_->rules().darkStars[0];
  Node* gold = star->getChildByTag(level::kGoldStarTag);
  ASSERT_NE(gold, nullptr) << "in its slot the dark star turns gold";
  EXPECT_GT(gold->getOpacity(), 200);
  star->setPosition(star->getParent()->convertToNodeSpace({708, 300}));
  runUntil(lastDrop + 4.05);
  EXPECT_EQ(star->getChildByTag(level::kGoldStarTag), nullptr) << "out of it, dark again";
  runUntil(lastDrop + 6.05);
  EXPECT_EQ(GameEngine::GetInstance()->levelStars, 0);
  EXPECT_TRUE(level_->phase() == LevelPhase::Failed);
  EXPECT_EQ(level_->getFailure(), LevelFailure::NoStar);
  runFor(0.4);
  EXPECT_NE(runningAs<GameOverScene>(), nullptr);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"level 1 failed: no star"});
}

// A shape leaving the world during the countdown loses the level although its
// star is earned; the win at the last tick must not follow the failure.
TEST_F(LevelOneTest, ShapeFallingOffDuringTheCountdownFailsDespiteTheStar) {
  playScript(CF_TEST_SOURCE_DIR "/content/solutions/1.script");
  ASSERT_TRUE(runUntilTrue([&] { return queued() == 0; }, 20));
  const double lastDrop = now();
  runUntil(lastDrop + 3.05);
  ASSERT_NE(labelShowing(level_, "3"), nullptr);
  auto* box = level_->rules().placed[1].node.get();
  box->setPosition(box->getParent()->convertToNodeSpace({150, 300}));  // over nothing
  ASSERT_TRUE(runUntilTrue([&] { return (level_->phase() == LevelPhase::Failed); }, 3));
  EXPECT_EQ(level_->getFailure(), LevelFailure::Boundary);
  EXPECT_EQ(GameEngine::GetInstance()->levelStars, 1) << "the star was earned all the same";
  runUntil(lastDrop + 9.5);
  EXPECT_NE(runningAs<GameOverScene>(), nullptr);
  EXPECT_FALSE(level_->nodes().timeBonus->isVisible());
  EXPECT_EQ(outcomes_, std::vector<std::string>{"level 1 failed: boundary"});
}

TEST_F(LevelOneTest, ShapeDroppedClearOfPlatformsFailsTwoSecondsAfterTheBottom) {
  runUntilPlaying();
  drop(kClearFinger);
  ASSERT_TRUE(runUntilTrue([&] { return (level_->phase() == LevelPhase::Failed); }, 5));
  EXPECT_EQ(level_->getFailure(), LevelFailure::Boundary);
  const double touched = now();
  // Where it left is marked, whole on screen, until the failure screen.
  Node* flash = level_->nodes().boundaryFlash;
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->getParent(), level_);
  EXPECT_TRUE(flash->isVisible());
  EXPECT_LT(flash->getPositionX(), 568) << "the bar left on the left";
  EXPECT_GE(flash->getPositionY(), 34) << "the bottom edge, raised into view";
  runUntil(touched + 1.9);
  EXPECT_EQ(running(), level_);
  EXPECT_EQ(level_->nodes().boundaryFlash, flash) << "one mark, for the first shape out";
  runUntil(touched + 2.4);
  EXPECT_NE(runningAs<GameOverScene>(), nullptr);
  EXPECT_EQ(failureReason(), "A shape fell off the edge");
  EXPECT_EQ(outcomes_, std::vector<std::string>{"level 1 failed: boundary"});
}

TEST_F(LevelOneTest, ClockRunningOutWithShapesQueuedFails) {
  runUntilPlaying();
  const double go = now();
  runUntil(go + 59.5);
  EXPECT_FALSE(level_->phase() == LevelPhase::Failed);
  ASSERT_TRUE(runUntilTrue([&] { return (level_->phase() == LevelPhase::Failed); }, 1));
  EXPECT_EQ(level_->getFailure(), LevelFailure::Time);
  EXPECT_EQ(queued(), 3u);
  runUntil(now() + 2.4);
  EXPECT_NE(runningAs<GameOverScene>(), nullptr);
  EXPECT_EQ(failureReason(), "Out of time");
  EXPECT_EQ(level_->nodes().boundaryFlash, nullptr);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"level 1 failed: time"});
}

TEST_F(LevelOneTest, ClockReachingZeroWithNothingQueuedStillWinsWithoutBonus) {
  runUntilPlaying();
  runFor(56);
  drop(kBridgeFinger);
  runFor(0.6);
  drop({420, 160});
  runFor(0.6);
  drop({568, 180});
  ASSERT_EQ(queued(), 0u);
  ASSERT_TRUE(runUntilTrue([&] { return level_->nodes().hud->getTimeLeft() <= 0; }, 5));
  runFor(1);
  EXPECT_FALSE(level_->phase() == LevelPhase::Failed)
      << "time only fails a level with shapes queued";
  ASSERT_TRUE(runUntilTrue([&] { return !outcomes_.empty(); }, 12));
  EXPECT_EQ(outcomes_[0], "level 1 won: score 12100, stars 1 of 1, time left 0 s");
}

TEST_F(LevelOneTest, AShapeFollowsAFingerThatMovesOnAtOnce) {
  // A mouse press is usually followed by a drag at once, while the shape is
  // still flying up from the queue; it must end under the finger all the same.
  runUntilPlaying();
  Node* next = static_cast<Node*>(level_->queue().getHudShapes()->getLastObject());
  Vec2 finger = kClearFinger;
  InputSystem::dispatchTouchBegan(0, finger);
  step();
  for (int i = 0; i < 6; ++i) {
    finger += Vec2(50, 0);
    InputSystem::dispatchTouchMoved(0, finger);
    step();
  }
  runFor(0.4);
  const Vec2 held = centreOf(next);
  EXPECT_NEAR(held.x, finger.x, 0.5);
  EXPECT_NEAR(held.y, finger.y + 150, 0.5);
  InputSystem::dispatchTouchEnded(0, finger);
  step();
  EXPECT_EQ(placed(), 1u);
}

TEST_F(LevelOneTest, ReleasedOutsideTheDropBandTheShapeFliesBack) {
  runUntilPlaying();
  Node* next = static_cast<Node*>(level_->queue().getHudShapes()->getLastObject());
  const Vec2 home = next->getPosition();
  // Drops are taken up to y 400: a release above the band, over the HUD, and
  // one beside the window.
  for (Vec2 out : {Vec2(150, 450), Vec2(1200, 200)}) {
    SCOPED_TRACE(testing::Message() << "released at " << out.x << "," << out.y);
    InputSystem::dispatchTouchBegan(0, kClearFinger);
    runFor(0.4);
    InputSystem::dispatchTouchMoved(0, out);
    runFor(0.1);
    InputSystem::dispatchTouchEnded(0, out);
    runFor(0.4);
    EXPECT_EQ(placed(), 0u);
    EXPECT_NEAR(next->getPosition().x, home.x, 0.01) << "not left hanging in the air";
    EXPECT_NEAR(next->getPosition().y, home.y, 0.01);
    EXPECT_FLOAT_EQ(next->getScale(), 0.5f);
  }
  drop(kBridgeFinger);
  EXPECT_EQ(placed(), 1u) << "the next touch picks it again";
}

// The strip below the band (y under 90, the button row) is no dead end: a
// finger there holds its shape as if on the band's edge, and drops it there;
// the buttons in it still answer as buttons.
TEST_F(LevelOneTest, AFingerBelowTheBandHoldsTheShapeOnTheBandsEdge) {
  runUntilPlaying();
  Node* next = static_cast<Node*>(level_->queue().getHudShapes()->getLastObject());
  InputSystem::dispatchTouchBegan(0, {150, 60});
  runFor(0.4);
  ASSERT_EQ(level_->queue().getCurrentShape(), next) << "the press is taken";
  EXPECT_NEAR(centreOf(next).y, 90 + 150, 1) << "held above the band's edge";
  InputSystem::dispatchTouchMoved(0, {300, 20});
  step();
  EXPECT_NEAR(centreOf(next).x, 300, 1) << "follows the finger sideways";
  EXPECT_NEAR(centreOf(next).y, 90 + 150, 1) << "and stays in the band";
  InputSystem::dispatchTouchMoved(0, {300, 120});
  step();
  EXPECT_NEAR(centreOf(next).y, 120 + 150, 1) << "back in the band it follows again";
  InputSystem::dispatchTouchMoved(0, {300, 20});
  step();
  InputSystem::dispatchTouchEnded(0, {300, 20});
  step();
  ASSERT_EQ(placed(), 1u) << "dropped, not sent back";
  auto* dropped = level_->rules().placed[0].node.get();
  EXPECT_NEAR(centreOf(dropped).y, 90 + 150, 5) << "a frame into its fall";

  tap(centreOf(level_->nodes().pauseButton));
  EXPECT_TRUE(level_->isPaused()) << "the pause button is no drop";
  EXPECT_EQ(level_->queue().getCurrentShape(), nullptr);
}

TEST_F(LevelOneTest, DropOverAPlatformIsRefusedAndFliesBackHalfSize) {
  runUntilPlaying();
  Node* next = static_cast<Node*>(level_->queue().getHudShapes()->getLastObject());
  const Vec2 home = next->getPosition();
  InputSystem::dispatchTouchBegan(0, kOnPlankFinger);
  runFor(0.3);
  InputSystem::dispatchTouchMoved(0, kOnPlankFinger + Vec2(2, 0));
  runFor(0.4);
  EXPECT_TRUE(level_->queue().isBlinking()) << "dragged over the plank it blinks";
  InputSystem::dispatchTouchEnded(0, kOnPlankFinger + Vec2(2, 0));
  runFor(0.3);
  EXPECT_EQ(queued(), 3u);
  EXPECT_EQ(placed(), 0u);
  EXPECT_EQ(level_->queue().getCurrentShape(), next) << "the next touch picks the same shape";
  EXPECT_NEAR(next->getPosition().x, home.x, 0.01);
  EXPECT_NEAR(next->getPosition().y, home.y, 0.01);
  EXPECT_FLOAT_EQ(next->getScale(), 0.5f);
  EXPECT_EQ(next->getOpacity(), 255);
  EXPECT_FALSE(level_->queue().isBlinking());
  runFor(4);
  EXPECT_EQ(level_->getCountdown(), 3) << "no countdown";
  EXPECT_TRUE(next->isVisible());
}

// A tap lets go while the shape is still flying up from the queue: the drop
// is judged where it would land, on the plank, not where the shape is.
TEST_F(LevelOneTest, ATapOverAPlatformIsRefusedToo) {
  runUntilPlaying();
  InputSystem::dispatchTouchBegan(0, kOnPlankFinger);
  runFor(1.0 / 60);
  InputSystem::dispatchTouchEnded(0, kOnPlankFinger);
  runFor(0.3);
  EXPECT_EQ(queued(), 3u);
  EXPECT_EQ(placed(), 0u);
}

TEST_F(LevelOneTest, PauseButtonThenContinue) {
  runUntilPlaying();
  tap(centreOf(level_->nodes().pauseButton));
  ASSERT_TRUE(level_->isPaused());
  runFor(1.1);
  EXPECT_EQ(level_->nodes().hud->getTimerLabel()->getString(), "60") << "the clock waits";
  drop(kBridgeFinger);
  EXPECT_EQ(queued(), 3u) << "no drops while paused";
  tap(centreOf(level_->nodes().restartButton));
  runFor(1);
  EXPECT_EQ(running(), level_) << "nor restarts";

  PauseScreenAsset* pause = level_->nodes().pauseScreen;
  ASSERT_NE(pause->getDim(), nullptr);
  EXPECT_TRUE(pause->getDim()->isVisible());
  EXPECT_GT(pause->getDim()->getOpacity(), 100) << "the waiting level is dimmed";

  // The sound switch beside Exit: off and back on, saved each time.
  ASSERT_NE(pause->getSoundButton(), nullptr);
  GameData::GetInstance()->LoadData();  // this test's save folder, written with defaults
  for (bool on : {false, true}) {
    tap(centreOf(pause->getSoundButton()));
    EXPECT_EQ(GameData::GetInstance()->soundOn, on);
    EXPECT_EQ(readSaveFile(saves_ / GameData::kFileName)["Sound"].asBool(), on);
  }
  EXPECT_TRUE(level_->isPaused()) << "the switch is no Continue";

  tap(centreOf(pause->getContinueButton()));
  EXPECT_FALSE(level_->isPaused());
  runFor(0.5);
  EXPECT_FALSE(pause->getDim()->isVisible());
  drop(kBridgeFinger);
  EXPECT_EQ(queued(), 2u);
}

TEST_F(LevelOneTest, AShapeHeldWhenThePauseComesIsNotDroppedWhilePaused) {
  runUntilPlaying();
  Node* next = static_cast<Node*>(level_->queue().getHudShapes()->getLastObject());
  const Vec2 home = next->getPosition();
  // Paused by a second finger on the pause button, or by the back key.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "second finger");
    InputSystem::dispatchTouchBegan(0, kBridgeFinger);
    runFor(0.4);
    if (byKey) {
      backKey();
    } else {
      InputSystem::dispatchTouchBegan(1, centreOf(level_->nodes().pauseButton));
      InputSystem::dispatchTouchEnded(1, centreOf(level_->nodes().pauseButton));
      step();
    }
    ASSERT_TRUE(level_->isPaused());
    InputSystem::dispatchTouchEnded(0, kBridgeFinger);
    runFor(0.4);
    EXPECT_EQ(placed(), 0u);
    EXPECT_EQ(queued(), 3u);
    EXPECT_NEAR(next->getPosition().x, home.x, 0.01) << "it went back to the queue";
    tap(centreOf(level_->nodes().pauseScreen->getContinueButton()));
    ASSERT_FALSE(level_->isPaused());
  }
  drop(kBridgeFinger);
  EXPECT_EQ(placed(), 1u);
}

TEST_F(LevelOneTest, PauseButtonsOutOfViewAreHiddenAndTakeNoTouch) {
  // Out of view means outside the design area; a portrait or wide window
  // shows what lies there, so the waiting buttons must neither show nor act.
  PauseScreenAsset* pause = level_->nodes().pauseScreen;
  LHSprite* const buttons[] = {pause->getContinueButton(), pause->getRetryButton(),
                               pause->getExitButton()};
  auto shown = [&] {
    int n = 0;
    for (LHSprite* b : buttons) n += b->isVisible() ? 1 : 0;
    return n;
  };
  auto tapWaitingButtons = [&] {
    for (LHSprite* b : buttons) tap(centreOf(b));
    runFor(1);
  };
  runUntilPlaying();
  EXPECT_EQ(shown(), 0);
  tapWaitingButtons();
  EXPECT_EQ(running(), level_) << "neither Retry nor Exit acted before a pause";
  EXPECT_FALSE(level_->isPaused());

  tap(centreOf(level_->nodes().pauseButton));
  runFor(1);
  EXPECT_EQ(shown(), 3);
  tap(centreOf(pause->getContinueButton()));
  runFor(0.2);
  EXPECT_EQ(shown(), 3) << "they stay in sight while they slide out";
  runFor(1);
  EXPECT_EQ(shown(), 0);
  tapWaitingButtons();
  EXPECT_EQ(running(), level_) << "nor after Continue";
  EXPECT_FALSE(level_->isPaused());
}

TEST_F(LevelOneTest, PauseThenRetryReloadsTheLevelFromItsOpening) {
  runUntilPlaying();
  drop(kBridgeFinger);
  tap(centreOf(level_->nodes().pauseButton));
  runFor(1);
  tap(centreOf(level_->nodes().pauseScreen->getRetryButton()));
  runFor(0.6);
  auto* again = runningAs<LevelScene>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, level_);
  EXPECT_EQ(again->queue().getHudShapes()->count(), 3u);
  EXPECT_FALSE(again->isPlaying()) << "the opening runs again";
}

TEST_F(LevelOneTest, PauseThenExitGoesToTheMenu) {
  runUntilPlaying();
  tap(centreOf(level_->nodes().pauseButton));
  runFor(1);
  tap(centreOf(level_->nodes().pauseScreen->getExitButton()));
  runFor(0.6);
  EXPECT_NE(runningAs<MainMenuScene>(), nullptr);
}

TEST_F(LevelOneTest, BackKeyPausesThenLeaves) {
  runUntil(2);
  backKey();
  EXPECT_FALSE(level_->isPaused()) << "not before play";
  runUntilPlaying();
  backKey();
  EXPECT_TRUE(level_->isPaused());
  runFor(1);
  EXPECT_EQ(running(), level_);
  backKey();
  runFor(0.6);
  EXPECT_NE(runningAs<MainMenuScene>(), nullptr);
}

}  // namespace
}  // namespace cf::test

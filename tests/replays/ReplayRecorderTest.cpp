// The recorder of an attempt: touches and keys at their frames counted from
// the level's first, a touch the filter refuses left out from its start to
// its end, and an attempt past the bounds of a kept run not kept.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/LevelScene.h"
#include "game/ReplayRecorder.h"
#include "game/ReplayStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/StageTest.h"

namespace cf::test {
namespace {

using Kind = InputRecord::Kind;

class ReplayRecorderTest : public StageTest {
 protected:
  ReplayRecorder* recorder = nullptr;
  ScopedResourceRoot resources_{CF_TEST_RESOURCES};
  ScopedSaveFolder saves_;

  void SetUp() override {
    StageTest::SetUp();
    for (int i = 0; i < 5; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    // Left out: touches that begin left of x = 0.
    recorder = ReplayRecorder::create(3, [](const InputRecord& r) { return r.point.x < 0; });
    scene->addChild(recorder);
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60);
  }
  static LevelOutcome won() {
    LevelOutcome o;
    o.levelNumber = 3;
    o.won = true;
    o.score = 500;
    o.stars = o.maxStars = 1;
    return o;
  }
};

TEST_F(ReplayRecorderTest, RecordsWhatTheLevelIsSentAtItsFrames) {
  InputSystem::dispatchTouchBegan(0, Vec2(10, 20));
  frames(3);
  InputSystem::dispatchTouchBegan(1, Vec2(-5, 20));  // left out, to its end
  InputSystem::dispatchTouchMoved(1, Vec2(5, 20));
  InputSystem::dispatchTouchMoved(0, Vec2(11, 21));
  InputSystem::dispatchTouchEnded(1, Vec2(5, 20));
  frames(1);
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_SPACE, true);
  InputSystem::dispatchTouchEnded(0, Vec2(12, 22));
  const auto& e = recorder->getEvents();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].frame, 0u) << "frames count from the level's first";
  EXPECT_EQ(e[1].frame, 3u);
  EXPECT_EQ(e[1].input.touchId, 0);
  EXPECT_EQ(e[1].input.point, Vec2(11, 21));
  EXPECT_EQ(e[2].frame, 4u);
  EXPECT_EQ(e[2].input.kind, Kind::KeyPressed);
  EXPECT_EQ(e[3].input.kind, Kind::TouchEnded);

  LevelOutcome lost = won();
  lost.won = false;
  recorder->finish(lost);
  EXPECT_FALSE(std::filesystem::exists(saves_ / "replay-3.txt")) << "a loss is not kept";
  recorder->finish(won());
  EXPECT_FALSE(std::filesystem::exists(saves_ / "replay-3.txt")) << "nothing after the end";
}

TEST_F(ReplayRecorderTest, AnAttemptPastTheBoundIsNotKept) {
  LogCapture log;
  for (std::size_t i = 0; i <= replay::kMaxEvents; ++i)
    InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_LEFT_ARROW, i % 2 == 0);
  EXPECT_TRUE(recorder->isOverLimit());
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "Replays: level 3: this attempt is longer than a kept run may be"});
  recorder->finish(won());
  EXPECT_FALSE(std::filesystem::exists(saves_ / "replay-3.txt"));
}

TEST_F(ReplayRecorderTest, AWonAttemptIsOfferedToTheStore) {
  InputSystem::dispatchTouchBegan(0, Vec2(10, 20));
  InputSystem::dispatchTouchEnded(0, Vec2(10, 20));
  recorder->finish(won());
  ReplayRun kept;
  ASSERT_TRUE(replay::loadKeptRun(3, kept));
  EXPECT_EQ(kept.outcome, (ReplayOutcome{500, 1, 1, 0}));
  EXPECT_EQ(kept.events.size(), 2u);
  recorder->removeFromParent();
  InputSystem::dispatchTouchBegan(0, Vec2(10, 20));  // no recorder on stage: nobody is told
}

}  // namespace
}  // namespace cf::test

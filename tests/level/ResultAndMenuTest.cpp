// The stand-in result screen turns a won level into saved progress the way
// the real one will.

#include <gtest/gtest.h>

#include "game/LevelData.h"
#include "game/LevelRecord.h"
#include "screens/ResultScene.h"
#include "tests/support/LevelPlay.h"

namespace cf::test {
namespace {

class ResultAndMenuTest : public LevelPlay {
 protected:
  // LevelData is a singleton, so records changed by one test would still be there in the next. The
  // levels that the tests win or unlock are put back to their defaults.
  void SetUp() override {
    LevelPlay::SetUp();
    LevelData* data = LevelData::GetInstance();
    for (int i : {0, 1, 15, 16}) data->levels[i] = LevelRecord::defaultsFor(i);
  }
  // CommitResult takes no arguments, so its input is placed in the engine singleton first. Zones
  // hold 15 levels: index 0 gives zone 0, while 15 and 16 give zone 1.
  static void finish(int levelIndex, int score, int stars) {
    GameEngine* engine = GameEngine::GetInstance();
    engine->currentLevel = levelIndex;
    engine->currentZone = levelIndex / 15;
    engine->levelScore = score;
    engine->levelStars = stars;
  }
  static const LevelRecord& record(int index) { return LevelData::GetInstance()->levels[index]; }
};

TEST_F(ResultAndMenuTest, WinKeepsTheBestAndUnlocksTheNextLevel) {
  finish(0, 5000, 1);
  EXPECT_EQ(ResultScene::CommitResult(), 3) << "one of one star: all its stars";
  EXPECT_EQ(record(0).highScore, 5000);
  EXPECT_EQ(record(0).starsWon, 1);
  EXPECT_FALSE(record(1).locked);
  EXPECT_EQ(record(1).state, 1);

  // Plays on from the record left by the first win, so the 5000 there must survive the 3000.
  finish(0, 3000, 1);
  ResultScene::CommitResult();
  EXPECT_EQ(record(0).highScore, 5000) << "a lower score keeps the best";
}

TEST_F(ResultAndMenuTest, TwoStarLevelsRecordPartWinsAndNoStarSavesNothing) {
  finish(15, 8000, 1);
  EXPECT_EQ(ResultScene::CommitResult(), 2) << "one of two stars";
  EXPECT_FALSE(record(16).locked);

  // Level 16 was unlocked by the win above, so its state stays 1, and without a star level 17
  // stays locked.
  finish(16, 9000, 0);
  EXPECT_EQ(ResultScene::CommitResult(), -1);
  EXPECT_EQ(record(16).highScore, 0);
  EXPECT_EQ(record(16).state, 1);
  EXPECT_TRUE(record(17).locked);
}

}  // namespace
}  // namespace cf::test

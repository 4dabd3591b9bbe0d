// A won level's outcome recorded as saved progress: the best values kept,
// the state set, the next level opened; nothing for a loss or no star.

#include <gtest/gtest.h>

#include "game/GameData.h"
#include "game/LevelData.h"
#include "game/LevelRecord.h"
#include "game/LevelResult.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/ScopedValue.h"

namespace cf::test {
namespace {

// Feeds hand-made outcomes to RecordLevelResult() and reads the effect back from the LevelData
// singleton, without playing a level. finish() returns the recorded state, or -1 when nothing was
// saved, and record() shows what is stored. Since the records outlive a single test, SetUp() first
// puts the levels that finish() touches back to their defaults. The zone test skips outcomes: it
// writes star counts straight into the records and calls UnlockZoneWhenEarned().
class ResultAndMenuTest : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    LevelData* data = LevelData::GetInstance();
    for (int i : {0, 1, 15, 16}) data->levels[i] = LevelRecord::defaultsFor(i);
  }
  static int finish(int levelIndex, int score, int stars, bool won = true) {
    LevelOutcome outcome;
    // Outcomes count levels from 1 while the records are indexed from 0, so finish(15, ...)
    // reports level 16 and its win opens record(16).
    outcome.levelNumber = levelIndex + 1;
    outcome.won = won;
    outcome.score = score;
    outcome.stars = stars;
    return RecordLevelResult(outcome).state;
  }
  static const LevelRecord& record(int index) { return LevelData::GetInstance()->levels[index]; }
};

TEST_F(ResultAndMenuTest, WinKeepsTheBestAndUnlocksTheNextLevel) {
  EXPECT_EQ(finish(0, 5000, 1), 3) << "one of one star: all its stars";
  EXPECT_EQ(record(0).highScore, 5000);
  EXPECT_EQ(record(0).starsWon, 1);
  EXPECT_FALSE(record(1).locked);
  EXPECT_EQ(record(1).state, 1);

  finish(0, 3000, 1);
  EXPECT_EQ(record(0).highScore, 5000) << "a lower score keeps the best";
  EXPECT_EQ(GameEngine::GetInstance()->levelScore, 3000) << "the screens show this play's score";
}

TEST_F(ResultAndMenuTest, TwoStarLevelsRecordPartWinsAndNoStarSavesNothing) {
  EXPECT_EQ(finish(15, 8000, 1), 2) << "one of two stars";
  EXPECT_FALSE(record(16).locked);

  EXPECT_EQ(finish(16, 9000, 0), -1);
  EXPECT_EQ(finish(16, 9000, 3), -1) << "more stars than the level has";
  EXPECT_EQ(finish(16, 9000, 2, false), -1) << "a lost level records nothing";
  EXPECT_EQ(record(16).highScore, 0);
  EXPECT_EQ(record(16).state, 1);
  EXPECT_TRUE(record(17).locked);
}

// A locked zone's card opens it only at its star threshold (15 for Double
// Trouble), with its first level.
TEST_F(ResultAndMenuTest, AZoneOpensOnceTheGamesStarsReachItsThreshold) {
  LevelData* data = LevelData::GetInstance();
  ScopedValue keepLevels(data->levels);
  ScopedValue keepZones(GameData::GetInstance()->zoneLocked);
  for (int i = 0; i < progress::kLevelCount; ++i) data->levels[i] = LevelRecord::defaultsFor(i);
  GameData::GetInstance()->zoneLocked = {false, true, true, true};
  // Indices 0 to 13 give 14 stars, one short of the threshold. Index 14 adds the fifteenth below,
  // so the two calls test both sides of the limit.
  for (int i = 0; i < 14; ++i) data->levels[i].starsWon = 1;
  EXPECT_FALSE(UnlockZoneWhenEarned(1)) << "14 stars";
  EXPECT_TRUE(GameData::GetInstance()->isZoneLocked(1));
  EXPECT_TRUE(record(15).locked);

  data->levels[14].starsWon = 1;
  EXPECT_TRUE(UnlockZoneWhenEarned(1));
  EXPECT_FALSE(GameData::GetInstance()->isZoneLocked(1));
  EXPECT_FALSE(record(15).locked);
  // The result tells whether this call opened the zone, not whether the zone is open, so a repeat
  // returns false.
  EXPECT_FALSE(UnlockZoneWhenEarned(1)) << "already open";
  EXPECT_FALSE(UnlockZoneWhenEarned(2)) << "40 stars";
  EXPECT_FALSE(UnlockZoneWhenEarned(4)) << "a zone without levels";
}

}  // namespace
}  // namespace cf::test

// Watching a kept run from the front end: a win played here is kept and
// offered on the result screen, and watched it ends as it was played, with
// the player's taps ignored, nothing saved and the game put back as it was;
// the level grid offers it on the tile of an open level only.

#include <gtest/gtest.h>

#include "game/LevelReplay.h"
#include "game/PillButton.h"
#include "game/ReplayIdentity.h"
#include "game/ReplayStore.h"
#include "screens/LevelScreenAsset.h"
#include "screens/ResultScene.h"
#include "screens/WatchOffer.h"
#include "screens/ZoneAsset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuTest.h"
#include "tests/support/TextFiles.h"

namespace cf::test {
namespace {

class WatchOffer : public MenuTest {};

TEST_F(WatchOffer, AWinIsKeptAndWatchedToTheSameEndWithoutSaving) {
  Director::getInstance()->setRasterizing(false);  // two levels' worth of frames nobody sees
  ASSERT_NE(start(1), nullptr);
  playScript(std::string(CF_TEST_SOURCE_DIR) + "/content/solutions/1.script");
  ASSERT_TRUE(runUntilTrue([&] { return runningAs<ResultScene>() != nullptr; }, 90));
  ResultScene* result = runningAs<ResultScene>();
  ASSERT_NE(result->getWatchButton(), nullptr) << "the win just played is kept";
  const std::string kept = readText(saves_ / "replay-1.txt");
  const std::string levelData = readText(saves_ / "levelData.plist");
  const std::string gameData = readText(saves_ / "GameData.plist");
  const GameEngine before = *GameEngine::GetInstance();

  LogCapture log;
  tap(centreOf(result->getWatchButton()));
  ASSERT_TRUE(runUntilTrue(
      [&] {
        auto* level = runningAs<LevelScene>();
        return level && IsWatchedLevel(*level) && level->isPlaying();
      },
      20));
  tap(centreOf(runningAs<LevelScene>()->nodes().pauseButton));
  EXPECT_FALSE(runningAs<LevelScene>()->isPaused()) << "the player's tap is not the run's";
  ASSERT_TRUE(runUntilTrue([&] { return runningAs<MainMenuScene>() != nullptr; }, 90))
      << "the watch ends at the menu";
  EXPECT_EQ(log.count("Replays: "), 0u) << log.text();
  EXPECT_EQ(readText(saves_ / "replay-1.txt"), kept) << "it ended as recorded";
  EXPECT_EQ(readText(saves_ / "levelData.plist"), levelData);
  EXPECT_EQ(readText(saves_ / "GameData.plist"), gameData);
  const GameEngine* after = GameEngine::GetInstance();
  EXPECT_EQ(after->currentLevel, before.currentLevel);
  EXPECT_EQ(after->levelScore, before.levelScore);
  EXPECT_EQ(after->levelStars, before.levelStars);
}

TEST_F(WatchOffer, TheGridOffersItOnOpenLevelsWithAKeptRun) {
  for (int level : {2, 3}) {  // level 2 open, level 3 locked
    ReplayRun run;
    run.level = level;
    run.identity = replay::currentIdentity(level);
    run.outcome = {100, 1, 1, 30};
    ASSERT_TRUE(replay::writeKeptRun(run));
  }
  LevelData::GetInstance()->levels[1].locked = false;
  MainMenuScene* menu = openMenu();
  LevelScreenAsset* grid = menu->nodes().levelScreen;
  goToPage(1);
  tapNode(child(menu->getZoneCard(0), "zone"));
  ASSERT_TRUE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
  auto badgeShown = [&](int position) {
    PillButton* badge = GetTileWatchBadge(grid->getLevelNode(position));
    return badge && badge->isVisible();
  };
  EXPECT_FALSE(badgeShown(0)) << "no kept run";
  EXPECT_TRUE(badgeShown(1));
  EXPECT_FALSE(badgeShown(2)) << "locked";

  tap(centreOf(GetTileWatchBadge(grid->getLevelNode(1))));
  ASSERT_TRUE(runUntilTrue(
      [&] {
        auto* level = runningAs<LevelScene>();
        return level && IsWatchedLevel(*level);
      },
      2))
      << "the badge's tap is its own, not the tile's";
  EXPECT_EQ(GameEngine::GetInstance()->currentLevel, 1);
  backKey();
  EXPECT_TRUE(runUntilTrue([&] { return runningAs<MainMenuScene>() != nullptr; }, 2));
  EXPECT_EQ(GameEngine::GetInstance()->currentLevel, 0) << "put back as it was";
}

}  // namespace
}  // namespace cf::test

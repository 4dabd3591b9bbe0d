// A new player's way through the built game: logo, menu, play, the Morning
// Star card, level 1 from its grid won by its committed solution, next to
// level 2, back to the menu. What that run saved is what the next start of
// the menu shows.

#include <gtest/gtest.h>

#include "engine/data/Plist.h"
#include "screens/LevelScreenAsset.h"
#include "screens/ZoneAsset.h"
#include "tests/app/GameRun.h"
#include "tests/support/MenuTest.h"
#include "tests/support/TempDir.h"

namespace cf::test {
namespace {

class MenuJourneyTest : public MenuTest {};

TEST_F(MenuJourneyTest, FromLaunchThroughLevelOneAndBackShowsTheWonStar) {
  const std::string script = CF_TEST_FIXTURES "/menu/launch_to_level2.script";
  TempDir fresh;
  GameRun run = runGame("--headless --frames 2700 --resources " + std::string(CF_TEST_RESOURCES) +
                        " --save-dir '" + fresh.path() + "' --script " + script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("GAMEENGINE: CURR LEVEL ID: 1"), std::string::npos)
      << "level 1 started from the grid";

  ValueMap saved;
  ASSERT_TRUE(plist::readValueMapFromFile(fresh / LevelData::kFileName, saved));
  LevelData* data = LevelData::GetInstance();
  data->fromFileMap(saved);
  EXPECT_FALSE(data->levels[0].locked);
  EXPECT_EQ(data->levels[0].state, progress::kLevelStateWonFully);
  EXPECT_EQ(data->levels[0].starsWon, 1);
  EXPECT_GT(data->levels[0].highScore, 0);
  EXPECT_FALSE(data->levels[1].locked);
  EXPECT_EQ(data->levels[1].state, progress::kLevelStateUnlocked);
  EXPECT_EQ(data->levels[1].starsWon, 0) << "level 2 was left unplayed";
  EXPECT_TRUE(data->levels[2].locked);

  // The next start of the menu, from the same saves.
  MainMenuScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->nodes().progressLabel->getString(), "1 / 105");
  goToPage(1);
  tapNode(child(menu->getZoneCard(0), "zone"));
  LHAsset* first = menu->nodes().levelScreen->getLevelTile(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(frameOf(child(first, "levelBG"), "levelStates"), 3);
  EXPECT_EQ(frameOf(child(first, "star2"), "starState"), 1) << "level 1's star is shown won";
  EXPECT_EQ(frameOf(child(menu->nodes().levelScreen->getLevelTile(1), "levelBG"), "levelStates"),
            1);
}

}  // namespace
}  // namespace cf::test

// The main menu's pages, zone cards, level grid, back key and sound button,
// driven by taps and keys on the built content.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>

#include "engine/base/NotificationCenter.h"
#include "engine/widgets/PageView.h"
#include "game/SceneRoutes.h"
#include "screens/LevelScreenAsset.h"
#include "screens/MenuTables.h"
#include "screens/ZoneAsset.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuTest.h"
#include "tests/support/ResourceOverlay.h"

namespace cf::test {
namespace {

using MainMenuTest = MenuTest;

// Page 0 is the title with the play button and pages 1 to 5 hold the zone cards, so page p shows
// card p - 1. The test walks from the title to the last page and checks what the menu shows on the
// way.
TEST_F(MainMenuTest, PagesShowTheirArrowsDotAndZone) {
  MainMenuScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // 15 levels with one star and 45 with two make 15 + 90 = 105.
  EXPECT_EQ(menu->nodes().progressLabel->getString(), "0 / 105");
  EXPECT_FLOAT_EQ(menu->getZoneCard(0)->getProgressStrip()->getScaleX(), 0.0f);
  EXPECT_FALSE(menu->nodes().arrowRight->isVisible());
  EXPECT_FALSE(menu->nodes().arrowLeft->isVisible());
  ASSERT_EQ(menu->nodes().zoneNumberDots->count(), 5u);

  tapNode(menu->nodes().playButton);
  EXPECT_EQ(menu->getCurrentPage(), 1);
  goToPage(3);
  EXPECT_EQ(GameEngine::GetInstance()->currentZone, 2);
  // The dot and the number are switched by different means, the dot by opacity and the label by
  // horizontal scale. On page 3 only index 2 is shown.
  for (int i = 0; i < 5; ++i) {
    auto* dot = static_cast<Node*>(menu->nodes().zoneNumberDots->getObjectAtIndex(i));
    auto* label = static_cast<Label*>(menu->nodes().zoneNumberLabels->getObjectAtIndex(i));
    EXPECT_EQ(label->getString(), std::to_string(i + 1));
    EXPECT_EQ(dot->getOpacity(), i == 2 ? 255 : 0) << "dot " << i + 1;
    EXPECT_EQ(label->getScaleX(), i == 2 ? 1.0f : 0.0f) << "label " << i + 1;
  }
  goToPage(5);
  EXPECT_FALSE(menu->nodes().arrowRight->isVisible());
  EXPECT_TRUE(menu->nodes().arrowLeft->isVisible());
  // Page 5 less one would give zone 4, but the zones with levels are 0 to 3, so currentZone stays
  // at 3.
  EXPECT_EQ(GameEngine::GetInstance()->currentZone, 3) << "the moon keeps page 4's zone";
  tapNode(menu->getZoneCard(4));
  EXPECT_FALSE(menu->isShown(MainMenuScene::Overlay::LevelGrid)) << "the moon card takes no taps";
  ASSERT_NE(menu->getZoneCard(4)->getComingLabel(), nullptr) << "but says why";
  EXPECT_EQ(menu->getZoneCard(4)->getComingLabel()->getString(), "Coming soon");
  EXPECT_EQ(menu->getZoneCard(3)->getComingLabel(), nullptr);
}

// 15 stars is the price of the second zone, so 14 and 15 try both sides of the limit. With enough
// stars the first tap just unlocks the zone, and it takes a second one to show the grid.
TEST_F(MainMenuTest, AZoneOpensWithEnoughStarsAndOnlyTheNextTapShowsItsGrid) {
  struct Case {
    int stars;
    bool unlocks;
  };
  for (Case c : {Case{14, false}, Case{15, true}}) {
    SCOPED_TRACE(c.stars);
    // Both cases run inside one test, so the stars and locks of the first must be cleared before
    // the second.
    resetProgress();
    winStars(c.stars);
    MainMenuScene* menu = openMenu();
    goToPage(2);
    ZoneAsset* card = menu->getZoneCard(1);
    ASSERT_TRUE(card->getLock()->isVisible());
    std::vector<std::string> lockTexts;
    for (Node* n : card->getLock()->getChildren())
      if (auto* label = dynamic_cast<Label*>(n)) lockTexts.push_back(label->getString());
    EXPECT_EQ(lockTexts, (std::vector<std::string>{"Unlock", "15 Stars"}));
    // The card counts stars won inside its own zone. The 14 or 15 stars here were all won in the
    // first zone, so it still reads zero.
    EXPECT_EQ(card->getProgressLabel()->getString(), "0 / 30") << "all won in Morning Star";
    tapNode(child(card, "zone"));
    // Time for the lock to fade out; its opacity is checked below, not its visible flag.
    runFor(0.3);
    EXPECT_FALSE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
    EXPECT_EQ(GameData::GetInstance()->isZoneLocked(1), !c.unlocks);
    EXPECT_EQ(card->getLock()->getOpacity(), c.unlocks ? 0 : 255);
    if (c.unlocks) {
      // The save names zones from 1, so key "2" holds the lock of zone index 1.
      EXPECT_FALSE(savedSettings()["2"].asBool()) << "the save records it open";
    }
    // Index 15 is the first level of the second zone and must open together with it, or the grid
    // would have nothing to play.
    EXPECT_EQ(LevelData::GetInstance()->levels[15].locked, !c.unlocks);

    // The same tap again: an unlocked card now shows its grid, while a card short of stars still
    // refuses.
    tapNode(child(card, "zone"));
    EXPECT_EQ(menu->isShown(MainMenuScene::Overlay::LevelGrid), c.unlocks);
  }
}

TEST_F(MainMenuTest, GridTilesShowStateAndStarsOfTheShownZone) {
  LevelData* data = LevelData::GetInstance();
  data->levels[0].starsWon = 1;
  data->levels[1].locked = false;
  // Gives the second zone 1 + 2 + 2 + 2 = 7 stars, the sum its grid shows at the end. Index 19 is
  // left locked for the tile at position 4.
  for (auto [index, stars] : {std::pair{15, 1}, {16, 2}, {17, 2}, {18, 2}}) {
    data->levels[index].locked = false;
    data->levels[index].starsWon = stars;
  }
  // Without this the tap on the second card would meet a locked zone and no grid would show. It is
  // set before the menu is built.
  GameData::GetInstance()->zoneLocked[1] = false;
  MainMenuScene* menu = openMenu();
  // One grid of 15 tiles serves all zones and is filled anew for the zone being shown, so this
  // pointer stays good for both passes of the loop.
  LevelScreenAsset* grid = menu->nodes().levelScreen;
  ASSERT_EQ(grid->levelCount(), 15);

  // The frame tells the level's state: 0 locked, 1 open without stars, 2 some of its stars, 3 all
  // of them. A level with one star uses the middle slot alone, a level with two uses the left and
  // right ones; -1 marks a slot that is not in use, whose frame is not looked at.
  struct Tile {
    int zone, position;
    float frame;
    bool oneSlot;
    float left, middle, right;  // starState frames of the shown slots
  };
  // Position counts within the zone: {1, 4} is level index 15 + 4 = 19, still locked and so with
  // two empty stars, while {1, 0} is index 15 with one star of two, hence frame 2.
  const Tile tiles[] = {
      {0, 0, 3, true, -1, 1, -1}, {0, 1, 1, true, -1, 0, -1}, {0, 2, 0, true, -1, 0, -1},
      {1, 0, 2, false, 1, -1, 0}, {1, 1, 3, false, 1, -1, 1}, {1, 4, 0, false, 0, -1, 0},
  };
  for (int zone : {0, 1}) {
    goToPage(zone + 1);
    tapNode(child(menu->getZoneCard(zone), "zone"));
    ASSERT_TRUE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
    for (const Tile& t : tiles) {
      if (t.zone != zone) continue;
      SCOPED_TRACE(testing::Message() << "zone " << zone << " tile " << t.position);
      LHAsset* tile = grid->getLevelTile(t.position);
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(frameOf(child(tile, "levelBG"), "levelStates"), t.frame);
      EXPECT_EQ(child(tile, "star2")->isVisible(), t.oneSlot);
      EXPECT_EQ(child(tile, "star1")->isVisible(), !t.oneSlot);
      const char* slots[] = {"star1", "star2", "star3"};
      const float frames[] = {t.left, t.middle, t.right};
      for (int s = 0; s < 3; ++s)
        if (frames[s] >= 0) {
          EXPECT_EQ(frameOf(child(tile, slots[s]), "starState"), frames[s]) << slots[s];
        }
    }
    // Closes the grid so that the next pass can turn the page and tap the other card.
    backKey();
  }
  // The grid still holds the numbers of the zone shown last, the second one.
  EXPECT_EQ(grid->getProgressLabel()->getString(), "7 / 30");
  EXPECT_FLOAT_EQ(grid->getProgressStrip()->getScaleX(), 7.0f / 30.0f);
}

// Tries the same grid in three ways: a tap while it is hidden, a tap on a locked level, and a tap
// on an open level, which alone may change the scene.
TEST_F(MainMenuTest, OnlyOpenLevelsOfAShownGridLaunch) {
  GameData::GetInstance()->zoneLocked[1] = false;
  LevelData::GetInstance()->levels[15].locked = false;
  MainMenuScene* menu = openMenu();
  LevelScreenAsset* grid = menu->nodes().levelScreen;
  goToPage(2);
  tapNode(grid->getLevelNode(0));
  EXPECT_EQ(running(), menu) << "a hidden grid takes no taps";

  tapNode(child(menu->getZoneCard(1), "zone"));
  // Tile 1 of the second zone is level index 16; just index 15 was opened above.
  tapNode(grid->getLevelNode(1));
  EXPECT_EQ(running(), menu) << "level 17 is locked";
  tapNode(grid->getLevelNode(0));
  // The scene change takes time, so the running scene is looked at after 0.6 s.
  runFor(0.6);
  auto* level = runningAs<LevelScene>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(GameEngine::GetInstance()->currentLevel, 15);
}

TEST_F(MainMenuTest, AnOpenLevelTheContentLacksShowsLockedAndStaysPut) {
  // Winning every level before the first one whose document the game does
  // not hold yet opens that one; which level that is moves as levels land.
  int missing = 2;
  while (missing <= progress::kLevelCount && LevelDocumentExists(missing)) ++missing;
  // Once every level has landed, the last one's document is taken out of a
  // linked copy of the content, so the grid still meets a level it lacks.
  std::optional<ResourceOverlay> resources;
  // Getting past kLevelCount means the search found a document for each level. missing is a level
  // number counted from 1, so kLevelCount itself is the last valid one.
  if (missing > progress::kLevelCount) {
    missing = progress::kLevelCount;
    // The overlay is declared outside this block so that it lives until the end of the test; the
    // menu below still reads from its folder.
    resources.emplace(CF_TEST_RESOURCES);
    std::filesystem::remove(std::filesystem::path(resources->root()) / LevelDocumentPath(missing));
    // The root has to point at the copy before the check on the next line, which would otherwise
    // find the document in the full content.
    FileUtils::getInstance()->setResourceRoot(resources->root());
    ASSERT_FALSE(LevelDocumentExists(missing));
  }
  // From here on levels count from 0. If level 47 were the missing one, index would be 46, zone 3,
  // and tile 46 % 15 = 1, the second on its grid.
  const int index = missing - 1, zone = progress::zoneOfLevel(index);
  const int tile = index % progress::kLevelsPerZone;
  int before = 0;
  // Adds up the stars needed to win all levels before this one in full. For index 46 that is 15 +
  // 31 * 2 = 77.
  for (int i = 0; i < index; ++i) before += progress::maxStarsOfLevel(i);
  winStars(before);
  // Zone and level are opened by hand, so that the absent document is the one reason left for the
  // tile to show as locked.
  GameData::GetInstance()->zoneLocked[std::size_t(zone)] = false;
  LevelData::GetInstance()->levels[std::size_t(index)].locked = false;
  MainMenuScene* menu = openMenu();
  LevelScreenAsset* grid = menu->nodes().levelScreen;
  goToPage(1 + zone);
  tapNode(child(menu->getZoneCard(zone), "zone"));
  ASSERT_TRUE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
  // The first tile of a zone has no neighbour before it on this grid, so there is nothing to
  // compare.
  if (tile > 0) {
    EXPECT_EQ(frameOf(child(grid->getLevelTile(tile - 1), "levelBG"), "levelStates"),
              cf::menu::kTileFull);
  }
  EXPECT_EQ(frameOf(child(grid->getLevelTile(tile), "levelBG"), "levelStates"),
            cf::menu::kTileLocked);

  // Captures what the tap prints: the menu has to refuse the level without trying a load that
  // reports an error. The capture is ended before the checks, so that their own messages are not
  // swallowed.
  testing::internal::CaptureStdout();
  tapNode(grid->getLevelNode(tile));
  // As long as the wait after a real launch, so a scene change that was wrongly started would
  // show.
  runFor(0.6);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(running(), menu);
  EXPECT_TRUE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
  EXPECT_EQ(printed.find("ERROR"), std::string::npos) << printed;
}

// Damages one document and expects the menu to be built all the same, with a null levelScreen.
// Tapping an open zone must then bring the player back to the cards instead of leaving an empty
// screen.
TEST_F(MainMenuTest, AGridThatCannotBeReadLeavesTheZoneCardsShowing) {
  ResourceOverlay resources(CF_TEST_RESOURCES);
  // The write goes to the overlay's folder, and the root must be switched to it before openMenu()
  // reads the grid's document.
  resources.write("Publish/levelScreenAsset.lhasset.plist", "<plist><dict><key>");
  FileUtils::getInstance()->setResourceRoot(resources.root());
  // Created before the menu, because the error is reported while the menu loads its assets.
  LogCapture out;
  MainMenuScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->nodes().levelScreen, nullptr);
  goToPage(1);
  tapNode(child(menu->getZoneCard(0), "zone"));
  runFor(1);
  EXPECT_FALSE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
  EXPECT_TRUE(menu->nodes().zonePages->isVisible()) << "back to the zone cards";
  goToPage(2);  // the cards still turn
  EXPECT_NE(out.text().find("ERROR: asset LevelScreen not loaded: "
                            "Publish/levelScreenAsset.lhasset.plist is not a document"),
            std::string::npos);
}

TEST_F(MainMenuTest, OverlaysWaitingBelowTheScreenAreHidden) {
  // They wait at twice the window height below it, which a tall window shows.
  MainMenuScene* menu = openMenu();
  struct Case {
    Node* overlay;
    Node* button;
  };
  // Pairs each overlay with the button that opens it; the nodes are taken from the menu already
  // open.
  const Case cases[] = {{menu->nodes().aboutScreen, child(menu, "aboutButton")},
                        {menu->nodes().shareScreen, child(menu, "shareButton")},
                        {menu->nodes().leaderboardScreen, child(menu, "leaderboardButton")}};
  for (const Case& c : cases) {
    ASSERT_NE(c.overlay, nullptr);
    SCOPED_TRACE(c.overlay->getName());
    EXPECT_FALSE(c.overlay->isVisible());
    tapNode(c.button);
    EXPECT_TRUE(c.overlay->isVisible());
    backKey();
    EXPECT_TRUE(c.overlay->isVisible()) << "seen while it slides away";
    // An overlay has to stay visible for the whole slide out, so it may be hidden only when that
    // movement is over.
    runFor(0.4);
    EXPECT_FALSE(c.overlay->isVisible());
  }
}

// The back key undoes one thing at a time: first the grid, then the zone pages, and on the title
// page it asks the game to end.
TEST_F(MainMenuTest, BackKeyClosesTheGridThenTurnsToTheTitleThenEnds) {
  MainMenuScene* menu = openMenu();
  tapNode(menu->nodes().playButton);
  tapNode(child(menu->getZoneCard(0), "zone"));
  ASSERT_TRUE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
  // While the grid is up the page arrows give way to the back button, and closing the grid swaps
  // them again.
  EXPECT_FALSE(menu->nodes().arrowLeft->isVisible());
  EXPECT_TRUE(menu->nodes().backButton->isVisible());

  backKey();
  EXPECT_FALSE(menu->isShown(MainMenuScene::Overlay::LevelGrid));
  EXPECT_TRUE(menu->nodes().zonePages->isVisible());
  EXPECT_TRUE(menu->nodes().arrowRight->isVisible());
  EXPECT_FALSE(menu->nodes().backButton->isVisible());
  // Hiding the grid is not enough: its touches must be off too, or its tiles could take taps meant
  // for the cards.
  EXPECT_FALSE(menu->nodes().levelScreen->isTouchOn());
  tapNode(menu->nodes().arrowRight);
  EXPECT_EQ(menu->getCurrentPage(), 2) << "the arrows take taps again";

  // Turns straight from page 2 to the title, without stopping at page 1.
  backKey();
  runFor(0.4);
  EXPECT_EQ(menu->getCurrentPage(), 0);
  EXPECT_FALSE(Director::getInstance()->isEndRequested());
  backKey();
  EXPECT_TRUE(Director::getInstance()->isEndRequested());
}

// Follows the setting from the button to memory, to the save and back into a newly built menu. A
// release outside the button must change none of it.
TEST_F(MainMenuTest, SoundButtonFlipsTheSavedSettingAndItsLook) {
  MainMenuScene* menu = openMenu();
  EXPECT_EQ(activeAnimation(menu->nodes().soundButton), "SoundOnNormal");
  // Press and release are sent apart, with a step between, so the pressed look can be seen before
  // the setting flips.
  InputSystem::dispatchTouchBegan(0, centreOf(menu->nodes().soundButton));
  step();
  EXPECT_EQ(activeAnimation(menu->nodes().soundButton), "SoundOffSelected")
      << "the pressed button shows what it switches to";
  InputSystem::dispatchTouchEnded(0, centreOf(menu->nodes().soundButton));
  step();
  EXPECT_FALSE(GameData::GetInstance()->soundOn);
  EXPECT_EQ(activeAnimation(menu->nodes().soundButton), "SoundOffNormal");
  EXPECT_FALSE(savedSettings()["Sound"].asBool());

  // Reads the settings back from the save, as the next run would. The menu is then built again, so
  // its button has to take its look from the loaded value.
  GameData::GetInstance()->LoadData();
  EXPECT_FALSE(GameData::GetInstance()->soundOn) << "kept for the next run";
  MainMenuScene* again = openMenu();
  EXPECT_EQ(activeAnimation(again->nodes().soundButton), "SoundOffNormal");

  InputSystem::dispatchTouchBegan(0, centreOf(again->nodes().soundButton));
  step();
  // A release well away from the button: the press is dropped and the look returns to that of the
  // unchanged setting.
  InputSystem::dispatchTouchEnded(0, {10, 320});
  step();
  EXPECT_FALSE(GameData::GetInstance()->soundOn) << "released outside: no change";
  EXPECT_EQ(activeAnimation(again->nodes().soundButton), "SoundOffNormal");
}

TEST_F(MainMenuTest, OverlaysSlideInOverTheDimmingAndLeaveByCloseOrBackKey) {
  struct Case {
    const char* button;
    const char* closed;  // the overlay's close notification
    MainMenuScene::Overlay shown;
    // Names the field of MenuNodes that holds the overlay, so the table can be written before a
    // menu exists; it is read with .* once one is open.
    Node* MenuNodes::*overlay;
  };
  const Case cases[] = {
      {"aboutButton", "RemoveAboutScreen", MainMenuScene::Overlay::About, &MenuNodes::aboutScreen},
      {"shareButton", "RemoveShareScreen", MainMenuScene::Overlay::Share, &MenuNodes::shareScreen},
      {"leaderboardButton", "RemoveLeaderboard", MainMenuScene::Overlay::Leaderboard,
       &MenuNodes::leaderboardScreen},
  };
  MainMenuScene* menu = openMenu();
  Node* buttons = menu->getChildNodeWithName("ButtonNode");
  // The dimming lies over the whole menu, star bar and buttons included, and
  // under the overlays: it is drawn after them, before the overlay.
  const Node* ui = menu->nodes().disableLayer->getParent();
  // Local z orders compare only between children of one parent, so this climbs to the ancestor
  // standing directly under ui. A node outside ui gives INT_MAX, which fails the two checks that
  // the dimming lies above the menu.
  auto depthInUi = [ui](const Node* n) {
    while (n && n->getParent() != ui) n = n->getParent();
    return n ? n->getLocalZOrder() : INT_MAX;
  };
  const int dim = menu->nodes().disableLayer->getLocalZOrder();
  EXPECT_GT(dim, depthInUi(buttons));
  EXPECT_GT(dim, depthInUi(menu->nodes().progressLabel));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(menu->nodes().*c.overlay, nullptr);
    EXPECT_LT(dim, depthInUi(menu->nodes().*c.overlay));
    // Opens the overlay twice, closed first by its notification and then by the back key, which
    // also shows that it can be opened again after a close.
    for (bool byBackKey : {false, true}) {
      tapNode(child(buttons, c.button));
      EXPECT_TRUE(menu->isShown(c.shown));
      EXPECT_TRUE(menu->isTouchDisabled());
      EXPECT_EQ(menu->nodes().disableLayer->getOpacity(), 150);
      EXPECT_EQ((menu->nodes().*c.overlay)->getPosition(), Vec2(568, 320));
      // On the title page this tap would turn to page 1 if it got through.
      tapNode(menu->nodes().playButton);
      EXPECT_EQ(menu->getCurrentPage(), 0) << "the menu under an overlay takes no taps";

      // The notification is posted directly, so this checks the menu's answer to it and not the
      // overlay's own close control.
      if (byBackKey)
        backKey();
      else
        NotificationCenter::getInstance()->postNotification(c.closed);
      runFor(0.4);
      EXPECT_EQ(menu->overlay(), MainMenuScene::Overlay::None);
      EXPECT_FALSE(menu->isTouchDisabled());
      EXPECT_EQ(menu->nodes().disableLayer->getOpacity(), 0);
      // On the title page a back key with no overlay open asks the game to end, so the one that
      // closes an overlay must not be counted twice.
      EXPECT_FALSE(Director::getInstance()->isEndRequested()) << "the back key closed it only";
    }
  }
}

}  // namespace
}  // namespace cf::test

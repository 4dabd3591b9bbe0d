// The result screen after a won level: what it saves, what its buttons and
// the back key lead to, and the score board over it.

#include <vector>

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/SceneRoutes.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimation.h"
#include "screens/LeaderboardScreenAsset.h"
#include "screens/MainMenuScene.h"
#include "screens/OverlayControls.h"
#include "tests/screens/ResultScreenPlay.h"

namespace cf::test {
namespace {

// Adds ways to read the stars and to send a touch in two halves. result_ is the screen of the
// latest win(), so nodes must be fetched again after each further win.
class ResultSceneTest : public ResultScreenPlay {
 protected:
  // "resultStarFilled" or "resultStarEmpty", whichever the star shows.
  static std::string frameOf(const LHSprite* star) {
    // Recognises the picture by comparing the part of the texture that the star draws with the
    // rect of each named frame, which works as long as the two rects differ. A frame missing from
    // the cache is passed over, and no match gives "?".
    for (const char* name : {"resultStarFilled", "resultStarEmpty"}) {
      SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
      if (f && f->getRect().equals(star->getTextureRect())) return name;
    }
    return "?";
  }
  // Writes the three stars as one character each: "-" hidden, "*" filled, "o" visible but not
  // filled. One star won of two reads "*-o", as the middle slot is for levels with a single star.
  std::string shown() {
    std::string out;
    for (int i = 1; i <= 3; ++i) {
      LHSprite* star = result_->getStar(i);
      out += star->isVisible() ? frameOf(star) == "resultStarFilled" ? "*" : "o" : "-";
    }
    return out;
  }
  // Sends the touch without stepping the game, so a test can look at the pressed state in its own
  // time; release() does step.
  void press(const Node* button) { InputSystem::dispatchTouchBegan(0, centreOf(button)); }
  void release(const Node* button) {
    InputSystem::dispatchTouchEnded(0, centreOf(button));
    step();
  }
};

// Level 3 has one star to win and level 20 has two. The state afterwards is 1 without stars, 2
// with some and 3 with all; a result without stars saves nothing and leaves the next level locked.
TEST_F(ResultSceneTest, StarsShownAndWhatIsSaved) {
  const struct {
    int level, stars;
    const char* shown;
    int state;  // the level's state afterwards
    bool saves;
  } cases[] = {
      {3, 1, "-*-", 3, true},  {3, 0, "-o-", 1, false},  {20, 2, "*-*", 3, true},
      {20, 1, "*-o", 2, true}, {20, 0, "o-o", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.stars << " stars");
    // Level 20 comes up three times, so its record and that of the level after it are put back
    // before each case, or an earlier win would decide the result.
    record(c.level) = LevelRecord::defaultsFor(c.level);
    record(c.level).locked = false;
    record(c.level).state = 1;
    record(c.level + 1) = LevelRecord::defaultsFor(c.level + 1);
    // Writes the reset records first, so that a difference from the text read next can come only
    // from the win.
    LevelData::GetInstance()->SaveData();
    const std::string before = saveText("levelData.plist");
    ASSERT_NE(win(c.level, 500, c.stars), nullptr);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(record(c.level).state, c.state);
    EXPECT_EQ(saveText("levelData.plist") != before, c.saves);
    EXPECT_EQ(record(c.level).highScore, c.saves ? 500 : 0);
    EXPECT_EQ(record(c.level + 1).locked, !c.saves) << "the next level opens with a win";
    EXPECT_EQ(record(c.level + 1).state, c.saves ? 1 : 0);
    // The score just played is shown even when it was not kept as a high score.
    EXPECT_EQ(result_->getScoreLabel()->getString(), "500");
  }
}

TEST_F(ResultSceneTest, AWinThatCannotBeSavedSaysSoAndFailsTheRun) {
  // A win that saves normally comes first, to show that neither the label nor a run failure
  // appears without cause.
  ResultScene* saved = win(0, 500, 1);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->getNotSavedLabel(), nullptr);
  EXPECT_TRUE(Director::getInstance()->getRunFailures().empty());

  // The first win left a file of this name, which has to go before a folder can take its place.
  // The folder then makes the next write fail.
  std::filesystem::remove(saves_ / LevelData::kFileName);
  std::filesystem::create_directory(saves_ / LevelData::kFileName);
  ResultScene* lost = win(1, 700, 1);
  ASSERT_NE(lost, nullptr);
  ASSERT_NE(lost->getNotSavedLabel(), nullptr);
  EXPECT_EQ(lost->getNotSavedLabel()->getString(), "Progress could not be saved");
  EXPECT_TRUE(lost->getNotSavedLabel()->isVisible());
  const std::vector<std::string> failures = Director::getInstance()->getRunFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "progress was not saved: " + saves_ / LevelData::kFileName +
                             " is a folder, not a file");
  EXPECT_FALSE(Director::getInstance()->isEndRequested()) << "the game goes on";
}

// Stars and score keep their best values, but the state follows the latest win: one star of two
// sets it to 2 although the record still holds two stars.
TEST_F(ResultSceneTest, AWorseWinKeepsTheBestStarsButSetsTheState) {
  record(20).locked = false;
  record(20).starsWon = 2;
  record(20).highScore = 9000;
  record(20).state = 3;
  ASSERT_NE(win(20, 400, 1), nullptr);
  EXPECT_EQ(record(20).starsWon, 2);
  EXPECT_EQ(record(20).highScore, 9000);
  EXPECT_EQ(record(20).state, 2);
}

// Passing through Next opens the following zone without the 15 stars that its card in the menu
// asks for.
TEST_F(ResultSceneTest, NextFromTheLastLevelOfAZoneOpensTheNextZone) {
  record(14).locked = false;
  ASSERT_NE(win(14, 700, 1), nullptr);
  EXPECT_FALSE(record(15).locked);
  EXPECT_EQ(record(15).state, 1);
  ASSERT_LT(GameEngine::GetInstance()->GetTotalStarsWon(), 15) << "too few stars to buy zone 1";
  // Read after the win and before the press, so the change found later belongs to Next.
  const std::string before = saveText("GameData.plist");
  press(result_->getNextButton());
  release(result_->getNextButton());
  EXPECT_EQ(GameEngine::GetInstance()->currentLevel, 15);
  EXPECT_EQ(GameEngine::GetInstance()->currentZone, 1);
  EXPECT_FALSE(GameData::GetInstance()->zoneLocked[1]);
  EXPECT_NE(saveText("GameData.plist"), before) << "zone 1 saved open";
  // The level and zone numbers change at once on release, while the new scene needs this time to
  // take over.
  runFor(0.6);
  ASSERT_NE(runningAs<LevelScene>(), nullptr) << "level 16 follows";
}

TEST_F(ResultSceneTest, ReplayAndExitAndNextAfterTheLastLevel) {
  const struct {
    int level;
    const char* button;
    bool level_follows;
    // After the last level, index 59, Next still counts on to 60, one past the end, and the menu
    // follows instead of a level.
    int current;  // currentLevel afterwards
  } cases[] = {
      {0, "restartButtonBG", true, 0}, {0, "exitButton", false, 0}, {59, "nextButton", false, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(win(c.level, 10, 1), nullptr);
    // Looked up after win(), which has just built a new screen; a button kept from the previous
    // case would belong to the old one.
    Node* button = FindNamed(result_.get(), c.button);
    press(button);
    release(button);
    runFor(0.6);
    EXPECT_EQ(GameEngine::GetInstance()->currentLevel, c.current);
    if (c.level_follows) {
      EXPECT_NE(runningAs<LevelScene>(), nullptr);
    } else {
      EXPECT_NE(runningAs<MainMenuScene>(), nullptr);
    }
  }
}

// After the last level made so far (one whose next level has no document
// yet) Next leads to the menu, and the screen says more levels are coming;
// where the next level exists, or after the very last one, it says nothing of
// the kind.
TEST_F(ResultSceneTest, AfterTheLastLevelMadeSoFarMoreLevelsAreAnnounced) {
  // The levels without a document yet move as levels land: every level just
  // before such a gap is a last one made so far.
  struct Case {
    int level;
    bool announced;
  };
  std::vector<Case> cases = {{0, false}};
  // n counts levels from 1 while win() takes an index. If document 46 existed and 47 did not, the
  // case would be index 45. The loop stops before the last level because it looks at n + 1.
  for (int n = 2; n < progress::kLevelCount; ++n)
    if (LevelDocumentExists(n) && !LevelDocumentExists(n + 1)) cases.push_back({n - 1, true});
  cases.push_back({progress::kLevelCount - 1, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level + 1);
    ASSERT_NE(win(c.level, 10, 1), nullptr);
    Label* line = result_->getComingSoonLabel();
    // The label exists only when there is something to announce; otherwise the getter returns
    // null.
    EXPECT_EQ(line != nullptr, c.announced);
    if (line) {
      EXPECT_EQ(line->getString(), "More levels are coming soon!");
    }
  }
  // Pressed on the screen of the last case, the very last level, so this covers Next leading to
  // the menu from there.
  press(result_->getNextButton());
  release(result_->getNextButton());
  runFor(0.6);
  EXPECT_NE(runningAs<MainMenuScene>(), nullptr);
}

// The screen shows the sky of the zone just played, behind its panel.
TEST_F(ResultSceneTest, TheSkyIsTheZonesOwn) {
  for (int zone = 0; zone < 4; ++zone) {
    SCOPED_TRACE(zone + 1);
    ASSERT_NE(win(zone * 15, 10, 1), nullptr);
    // Sky names count zones from 1: the first level of zone index 2 must show "sky3_0_0".
    const std::string own = "sky" + std::to_string(zone + 1) + "_0_0";
    Node* tile = result_->getChildNodeWithName(own);
    ASSERT_NE(tile, nullptr);
    Node* panel = result_->getChildNodeWithName("panel_0");
    // The tile sits one node deeper than the panel, so the tile's parent and the panel are
    // siblings, and their z orders can be compared below.
    EXPECT_EQ(tile->getParent()->getParent(), panel->getParent()) << "on the back layer";
    // In the first zone "sky1_0_0" is the right sky, so the check that it has been replaced must
    // not run there.
    if (zone == 0) continue;
    EXPECT_LT(tile->getParent()->getLocalZOrder(), panel->getLocalZOrder()) << "behind the panel";
    EXPECT_EQ(result_->getChildNodeWithName("sky1_0_0"), nullptr) << "in place of the first";
  }
}

TEST_F(ResultSceneTest, TheScoreBoardHoldsTheButtonsAndTheBackKey) {
  ASSERT_NE(win(2, 10, 1), nullptr);
  // This local hides the win() helper for the rest of the test, so the level has to be won before
  // it.
  const Size win = Director::getInstance()->getWinSize();
  LeaderboardScreenAsset* board = result_->getLeaderboard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getPosition(), Vec2(win.width / 2, -2 * win.height));
  EXPECT_EQ(board->getLocalZOrder(), 1000);
  // Below the design area a tall window would show it: out there it hides.
  EXPECT_FALSE(board->isVisible());
  tap(centreOf(result_->getLeaderButton()));
  // Waits out the slide, so the board can be compared with its resting place in the middle of the
  // window.
  runFor(0.3);
  EXPECT_EQ(board->getPosition(), Vec2(win.width / 2, win.height / 2));
  EXPECT_TRUE(board->isVisible());
  EXPECT_TRUE(result_->isTouchDisabled());
  LHSprite* dim = result_->getDisableLayer();
  ASSERT_NE(dim, nullptr);
  EXPECT_TRUE(dim->isVisible());
  EXPECT_EQ(dim->getOpacity(), 150);
  const Rect covered = dim->getBoundingBox();
  EXPECT_NEAR(covered.size.width, win.width, 0.5f) << "the dimming covers the screen";
  EXPECT_NEAR(covered.size.height, win.height, 0.5f);

  // Exit would normally lead to the menu; the wait is long enough for that change to happen if the
  // touch got through.
  press(result_->getExitButton());
  release(result_->getExitButton());
  runFor(0.6);
  EXPECT_EQ(running(), result_.get()) << "buttons refuse touches under the board";

  // The first back key closes the board: touches and dimming are released at once, while the board
  // itself needs the wait below to slide out and be hidden.
  backKey();
  EXPECT_FALSE(result_->isLeaderboardShown());
  EXPECT_FALSE(result_->isTouchDisabled());
  EXPECT_FALSE(dim->isVisible());
  runFor(0.3);
  EXPECT_EQ(board->getPosition(), Vec2(win.width / 2, -2 * win.height));
  EXPECT_FALSE(board->isVisible());
  EXPECT_EQ(running(), result_.get());
  backKey();
  runFor(0.6);
  EXPECT_NE(runningAs<MainMenuScene>(), nullptr) << "the second back key goes to the menu";
}

// The button is pressed and never released, which keeps the ripple apart from the move to the next
// level.
TEST_F(ResultSceneTest, PressingNextGrowsAndFadesItsRipple) {
  ASSERT_NE(win(2, 10, 1), nullptr);
  LHSprite* ripple = result_->getNextRipple();
  ASSERT_NE(ripple, nullptr);
  EXPECT_FALSE(ripple->isVisible());
  EXPECT_EQ(ripple->getPosition(), result_->getNextButton()->getPosition());
  press(result_->getNextButton());
  step();
  EXPECT_TRUE(ripple->isVisible());
  // A fade from 255 that lasts about half a second is near 127 here. The wide tolerance leaves
  // room for the step already taken after the press.
  runFor(0.25);
  EXPECT_NEAR(ripple->getScale(), 1.5f, 1e-4);
  EXPECT_NEAR(ripple->getOpacity(), 127, 10) << "about half faded at 0.25 s";
  // Brings the time past half a second, by which the ripple has faded out completely.
  runFor(0.3);
  EXPECT_EQ(ripple->getOpacity(), 0);
  EXPECT_EQ(GameEngine::GetInstance()->currentLevel, 2) << "nothing happens before the release";
}

}  // namespace
}  // namespace cf::test

// A level whose HUD, pause overlay or time-bonus documents cannot be read, or
// that has no UI layer to put them in, still plays to its outcome: the part
// that is missing is left out with one line naming its document, and nothing
// keeps pointing at an asset that was never placed.

#include <gtest/gtest.h>

#include "game/GameEngine.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceOverlay.h"

namespace cf::test {
namespace {

class UnreadableAssetsTest : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    LevelScene::setOutcomeObserver(
        [this](const LevelOutcome& o) { outcomes_.push_back(describeLevelOutcome(o)); });
  }
  // Plays level 1's solution; `pause` presses the Escape key once in play.
  void playLevelOne(const std::string& root, bool pause = false) {
    frames_ = 0;  // the script counts from the level's start
    ASSERT_NE(startDocument(root, "Publish/1.lhplist", 0), nullptr);
    playScript(CF_TEST_SOURCE_DIR "/content/solutions/1.script");
    runUntilPlaying();
    if (pause) backKey();
    ASSERT_TRUE(runUntilTrue([&] { return !outcomes_.empty(); }, 30)) << "no outcome";
    runFor(4);  // the result screen takes over
  }
  std::vector<std::string> outcomes_;
};

TEST_F(UnreadableAssetsTest, ALevelPlaysOnWithoutTheAssetItCannotRead) {
  struct Case {
    const char* document;
    const char* contents;
    const char* name;
  };
  const Case cases[] = {
      {"GameHUDAsset", "", "GameHUD"},
      {"PauseScreenAsset", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>children",
       "PauseScreen"},
      {"TimeBonusAsset", "\x89PNG not a document", "TimeBonus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    ResourceOverlay resources(CF_TEST_RESOURCES);
    const std::string path = std::string("Publish/") + c.document + ".lhasset.plist";
    resources.write(path, c.contents);
    outcomes_.clear();
    LogCapture out;
    playLevelOne(resources.root(), c.document == std::string("PauseScreenAsset"));
    const std::string printed = out.text();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].rfind("level 1 won: score ", 0), 0u) << outcomes_[0];
    EXPECT_FALSE(level_->isPaused()) << "no overlay to pause behind";
    const std::string line = std::string("ERROR: asset ") + c.name + " not loaded: " + path;
    const auto at = printed.find(line);
    EXPECT_NE(at, std::string::npos) << printed;
    EXPECT_EQ(printed.find(line, at + 1), std::string::npos) << "said once\n" << printed;
    Director::getInstance()->reset();
  }
}

TEST_F(UnreadableAssetsTest, WithoutItsHudTheScoreIsStillTheLevelsOwn) {
  ResourceOverlay resources(CF_TEST_RESOURCES);
  resources.write("Publish/GameHUDAsset.lhasset.plist", "");
  GameEngine::GetInstance()->levelScore = 99999;  // left by a level before
  playLevelOne(resources.root());
  ASSERT_EQ(outcomes_.size(), 1u);
  // Bar, box and dark star settle; no clock, so no time bonus.
  EXPECT_EQ(outcomes_[0], "level 1 won: score 12100, stars 1 of 1, time left 0 s");
  EXPECT_EQ(GameEngine::GetInstance()->levelScore, 12100);
}

TEST_F(UnreadableAssetsTest, ALevelWithoutAUiLayerStillEnds) {
  LogCapture out;
  ASSERT_NE(startDocument(CF_TEST_LEVEL_FIXTURES, "Publish/no_ui.lhplist", 0), nullptr);
  EXPECT_EQ(level_->nodes().hud, nullptr);
  EXPECT_EQ(level_->nodes().pauseScreen, nullptr);
  EXPECT_EQ(level_->nodes().timeBonus, nullptr);
  runUntilPlaying();
  backKey();
  ASSERT_TRUE(runUntilTrue([&] { return !outcomes_.empty(); }, 20)) << "no outcome";
  EXPECT_EQ(outcomes_[0], "level 1 won: score 0, stars 1 of 1, time left 0 s");
  runFor(4);
  const std::string printed = out.text();
  EXPECT_NE(printed.find("ERROR: asset GameHUD (GameHUDAsset.lhasset) not loaded"),
            std::string::npos)
      << printed;
}

}  // namespace
}  // namespace cf::test

// The failure screen on its real document: captions, Retry, Exit, the back
// key, and a touch that leaves its button before it ends.

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "game/GameOverScene.h"
#include "runtime/LHSprite.h"
#include "screens/MainMenuScene.h"
#include "tests/support/LevelPlay.h"

namespace cf::test {
namespace {

class GameOverSceneTest : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    GameEngine::GetInstance()->currentLevel = 0;
    GameEngine::GetInstance()->currentZone = 0;
    GameEngine::GetInstance()->levelFailure = LevelFailure::None;
    screen_ = GameOverScene::createScene();
    ASSERT_NE(screen_, nullptr);
    Director::getInstance()->runWithScene(screen_);
    step();
  }
  static bool hasCaption(Node* button, const std::string& text) {
    return labelShowing(button, text) != nullptr;
  }
  GameOverScene* screen_ = nullptr;
  ScopedValue<LevelFailure> failure_{GameEngine::GetInstance()->levelFailure};
};

TEST_F(GameOverSceneTest, ButtonsCarryTheirCaptions) {
  ASSERT_NE(screen_->getRetryButton(), nullptr);
  ASSERT_NE(screen_->getExitButton(), nullptr);
  EXPECT_TRUE(hasCaption(screen_->getRetryButton(), "TRY AGAIN !!!"));
  EXPECT_TRUE(hasCaption(screen_->getRetryButton(), "Retry"));
  EXPECT_TRUE(hasCaption(screen_->getExitButton(), "Exit"));
}

// The line under the heading says why the level was lost, from what the
// level left in GameEngine; a screen reached otherwise says nothing.
TEST_F(GameOverSceneTest, SaysWhyTheLevelWasLost) {
  EXPECT_EQ(screen_->getReason(), nullptr) << "no level was lost";
  const struct {
    LevelFailure why;
    const char* line;
  } cases[] = {{LevelFailure::Boundary, "A shape fell off the edge"},
               {LevelFailure::Time, "Out of time"},
               {LevelFailure::NoStar, "No star won"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    GameEngine::GetInstance()->levelFailure = c.why;
    GameOverScene* screen = GameOverScene::createScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getReason(), nullptr);
    EXPECT_EQ(screen->getReason()->getString(), c.line);
    EXPECT_EQ(screen->getReason()->getParent(), screen->getRetryButton()) << "under the heading";
  }
}

TEST_F(GameOverSceneTest, TouchesLeadToTheLevelOrTheMenu) {
  enum class Next { Level, Menu, Stay };
  struct Case {
    const char* what;
    bool onRetry;     // begins on Retry, else on Exit
    bool endsInside;  // ends where it began, else far off the button
    Next next;
  };
  const Case cases[] = {
      {"retry", true, true, Next::Level},
      {"exit", false, true, Next::Menu},
      {"retry, finger slides off", true, false, Next::Stay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Called again by hand because the previous case may have left for another scene; it also
    // points screen_ at a new screen, so the buttons must be fetched afterwards.
    SetUp();
    Node* button = c.onRetry ? screen_->getRetryButton() : screen_->getExitButton();
    const Vec2 at = centreOf(button);
    InputSystem::dispatchTouchBegan(0, at);
    InputSystem::dispatchTouchEnded(0, c.endsInside ? at : Vec2(20, 20));
    // The same wait serves the Stay case, where an unwanted scene change would have had time to
    // show.
    runFor(0.6);
    if (c.next == Next::Level) {
      auto* level = runningAs<LevelScene>();
      ASSERT_NE(level, nullptr);
      EXPECT_FALSE(level->isPlaying()) << "a fresh level, from its opening";
    }
    if (c.next == Next::Menu) {
      EXPECT_NE(runningAs<MainMenuScene>(), nullptr);
    }
    if (c.next == Next::Stay) {
      EXPECT_EQ(running(), screen_);
    }
  }
}

TEST_F(GameOverSceneTest, BackKeyGoesToTheMenu) {
  backKey();
  runFor(0.6);
  EXPECT_NE(runningAs<MainMenuScene>(), nullptr);
}

}  // namespace
}  // namespace cf::test

// The logo screen's timeline, run frame by frame on the built content.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "engine/input/InputSystem.h"
#include "runtime/LHSprite.h"
#include "screens/LogoScene.h"
#include "screens/MainMenuScene.h"

namespace cf {
namespace {

// Plays the logo screen at a fixed 60 frames a second and looks at opacities, pixels and the
// running scene at chosen moments. A test picks the resource root, starts the scene from it, and
// then advances one frame count that keeps growing, so the times given are measured from the start
// and must not go backwards.
constexpr float kFrame = 1.0f / 60.0f;

class LogoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(initHeadlessDirector(1136, 640)); }
  void TearDown() override { Director::getInstance()->reset(); }

  // The root is set first because the scene is built from the documents found under it. If that
  // fails the director is given nothing to run, and the caller gets nullptr.
  LogoScene* start(const std::string& resourceRoot) {
    FileUtils::getInstance()->setResourceRoot(resourceRoot);
    LogoScene* scene = LogoScene::createScene();
    if (scene) Director::getInstance()->runWithScene(scene);
    return scene;
  }
  // Runs frames until `seconds` of game time have passed since the start.
  void runUntil(double seconds) {
    auto* d = Director::getInstance();
    // Time is the frame count times the frame length, so no rounding error builds up from frame to
    // frame. The small allowance keeps rounding from adding a frame: runUntil(1.0) stops at 60,
    // and runUntil(3.0) after it runs 120 more.
    while (frames_ * double(kFrame) < seconds - 1e-6) {
      d->mainLoop(kFrame);
      ++frames_;
    }
  }
  // Copies the pixels, as later frames draw over the surface. It reads w * h values in one run, so
  // it needs 32-bit pixels and rows without padding.
  std::vector<uint32_t> framePixels() {
    SDL_Surface* s = Director::getInstance()->getOpenGLView()->getSDLSurface();
    const auto* p = static_cast<const uint32_t*>(s->pixels);
    return {p, p + s->w * s->h};
  }
  long frames_ = 0;
};

TEST_F(LogoSceneTest, MakerLogoThenCrossFadeThenMainMenu) {
  LogoScene* scene = start(CF_TEST_RESOURCES);
  ASSERT_NE(scene, nullptr);
  // Keeps the scene alive after the director lets go of it, so that comparing pointers below can't
  // be fooled by a new scene at the same address.
  RefPtr<LogoScene> keep(scene);
  ASSERT_NE(scene->getMakerLogo(), nullptr);
  ASSERT_NE(scene->getPublisherLogo(), nullptr);

  runUntil(1.0);
  EXPECT_EQ(scene->getMakerLogo()->getOpacity(), 255);
  EXPECT_EQ(scene->getPublisherLogo()->getOpacity(), 0);
  std::vector<uint32_t> atOne = framePixels();

  runUntil(3.0);
  EXPECT_EQ(scene->getMakerLogo()->getOpacity(), 0);
  EXPECT_EQ(scene->getPublisherLogo()->getOpacity(), 255);
  EXPECT_NE(atOne, framePixels()) << "the publisher logo should have replaced the maker logo";

  // The two checks at 3.95 s and 4.1 s enclose the hand-over; by 4.7 s the half-second fade that
  // began at 4 s is over.
  runUntil(3.95);
  EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
  runUntil(4.1);
  EXPECT_NE(Director::getInstance()->getRunningScene(), scene) << "hand-over at 4 s";
  runUntil(4.7);
  EXPECT_NE(dynamic_cast<MainMenuScene*>(Director::getInstance()->getRunningScene()), nullptr)
      << "after the 0.5 s fade the main menu runs";
}

TEST_F(LogoSceneTest, DocumentWithoutLogosStillHandsOverOnTime) {
  LogoScene* scene = start(CF_TEST_FIXTURES "/screens/no-logos");
  ASSERT_NE(scene, nullptr);
  RefPtr<LogoScene> keep(scene);
  EXPECT_EQ(scene->getMakerLogo(), nullptr);
  EXPECT_EQ(scene->getPublisherLogo(), nullptr);
  // The logo scene is already built from the other root, so the change only affects what is loaded
  // from here on.
  FileUtils::getInstance()->setResourceRoot(CF_TEST_RESOURCES);  // the menu's documents
  runUntil(4.7);
  EXPECT_NE(dynamic_cast<MainMenuScene*>(Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(LogoSceneTest, TapsAndBackKeyDoNothing) {
  LogoScene* scene = start(CF_TEST_RESOURCES);
  ASSERT_NE(scene, nullptr);
  RefPtr<LogoScene> keep(scene);
  runUntil(0.5);
  InputSystem::dispatchTouchBegan(0, {568, 320});
  InputSystem::dispatchTouchEnded(0, {568, 320});
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
  // One second is long before the timed hand-over, so a different scene by now could only have
  // come from the tap or the key.
  runUntil(1.0);
  EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
  EXPECT_FALSE(Director::getInstance()->isEndRequested());
  EXPECT_EQ(scene->getMakerLogo()->getOpacity(), 255);
}

TEST_F(LogoSceneTest, MissingDocumentGivesNoScene) {
  EXPECT_EQ(start(CF_TEST_FIXTURES "/screens/does-not-exist"), nullptr);
}

}  // namespace
}  // namespace cf

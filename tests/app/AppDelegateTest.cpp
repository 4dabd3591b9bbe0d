// The launch sequence and the background hooks of the game's delegate.

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "runtime/LHSprite.h"
#include "screens/LogoScene.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/HeadlessStart.h"

namespace cf {
namespace {

// Calls the delegate's callbacks by hand on a headless director and reads the outcome back from
// that director. The director is a singleton shared by the tests, so each one starts the headless
// engine first and resets the director when done.
class AppDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::startHeadless(1136, 640, CF_TEST_RESOURCES)); }
  void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(AppDelegateTest, LaunchRunsTheLogoSceneAtSixtyFramesPerSecond) {
  AppDelegate app;
  // Both settings start out different from what the launch should leave, 1/30 against 1/60 and
  // shown against hidden, so the checks below cannot pass on values that were already there.
  Director::getInstance()->setAnimationInterval(1.0 / 30.0);
  Director::getInstance()->setDisplayStats(true);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  Director* d = Director::getInstance();
  EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_FALSE(d->isDisplayStats());
  EXPECT_NE(dynamic_cast<LogoScene*>(d->getRunningScene()), nullptr);
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndForegroundRestartsIt) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  Director* d = Director::getInstance();
  auto* logo = dynamic_cast<LogoScene*>(d->getRunningScene());
  ASSERT_NE(logo, nullptr);

  app.applicationDidEnterBackground();
  EXPECT_FALSE(d->isAnimating());
  // Three seconds in the background: the logo timeline must not move on.
  test::runFrames(180);
  EXPECT_EQ(logo->getMakerLogo()->getOpacity(), 255);

  app.applicationWillEnterForeground();
  EXPECT_TRUE(d->isAnimating());
  // The same 180 frames that left the opacity at 255 now bring it to 0, so the earlier run was
  // long enough to catch a timeline that kept moving.
  test::runFrames(180);
  EXPECT_EQ(logo->getMakerLogo()->getOpacity(), 0) << "the cross-fade runs once back";
}

}  // namespace
}  // namespace cf

// The built menu backdrop: its camera pans across the world and its parallax
// layers drift by their ratios, the world never leaving the screen.
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "tests/support/ScopedDirector.h"
#include "tests/support/ScopedResourceRoot.h"
#include "runtime/camera/LHParallaxLayer.h"

namespace cf::test {
namespace {

TEST(MenuBackground, LayersDriftAtTheirOwnSpeedsAsTheCameraPans) {
  ASSERT_TRUE(initHeadlessDirector(1136, 640));
  ScopedResourceRoot builtContent(CF_TEST_RESOURCES);
  RefPtr<LHScene> scene = RefPtr<LHScene>::adopt(new LHScene());
  ASSERT_TRUE(scene->initWithContentOfFile("Publish/MenuBackground.lhplist"));
  ScopedDirector onStage;
  Director::getInstance()->runWithScene(scene.get());
  auto layer = [&](const char* name) {
    return dynamic_cast<LHParallaxLayer*>(scene->getChildNodeWithName(name));
  };
  auto moved = [&](const char* name) {
    return layer(name)->getPosition().x - layer(name)->getInitialPosition().x;
  };
  for (const char* name : {"Sky", "Far", "Middle", "Near"}) ASSERT_TRUE(layer(name)) << name;
  LHGameWorldNode* world = scene->getGameWorldNode();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Director::getInstance()->mainLoop(1.0f / 60.0f);
      // Restricted to the three-screen world: never past either end.
      ASSERT_LE(world->getPosition().x, 0.01f);
      ASSERT_GE(world->getPosition().x, 1136 - 3408 - 0.01f);
    }
  };
  frames(1);
  const float startX = world->getPosition().x;
  frames(600);
  const float panned = startX - world->getPosition().x;
  EXPECT_GT(panned, 400) << "ten seconds of a slow pan";
  EXPECT_NEAR(moved("Sky"), panned, 0.05f);
  EXPECT_NEAR(moved("Far"), panned * 0.6f, 0.05f);
  EXPECT_NEAR(moved("Middle"), panned * 0.3f, 0.05f);
  EXPECT_FLOAT_EQ(moved("Near"), 0);
}

}  // namespace
}  // namespace cf::test

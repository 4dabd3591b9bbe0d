// Every built scene document goes through the real scene loader on each
// device profile's screen and on a screen that matches none; the logo screen
// also shows its two logos as the logo scene expects them.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "tests/support/HeadlessStart.h"

namespace cf {
namespace {

namespace fs = std::filesystem;

struct Screen {
  int width, height;
  const char* suffix;  // the profile the loader must choose
};

const Screen kScreens[] = {
    {1136, 640, "normal"},
    {2272, 1280, "hd"},
    {1280, 720, "normal"},  // no profile matches: the first one
};

class BuiltDocumentsLoad : public ::testing::Test {
 protected:
  void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_F(BuiltDocumentsLoad, EverySceneLoadsOnEveryScreen) {
  std::vector<std::string> scenes;
  for (const auto& e : fs::directory_iterator(fs::path(CF_TEST_RESOURCES) / "Publish"))
    if (e.path().extension() == ".lhplist")
      scenes.push_back("Publish/" + e.path().filename().string());
  ASSERT_FALSE(scenes.empty());
  for (const Screen& s : kScreens) {
    ASSERT_TRUE(cf::test::startHeadless(s.width, s.height, CF_TEST_RESOURCES));
    for (const std::string& path : scenes) {
      RefPtr<LHScene> scene = LHScene::createWithContentOfFile(path);
      ASSERT_TRUE(scene) << path << " on " << s.width << "x" << s.height;
      EXPECT_EQ(scene->getCurrentDeviceSuffix(), s.suffix) << path;
      EXPECT_EQ(scene->getDesignResolutionSize().width, 1136) << path;
      EXPECT_EQ(scene->getDesignResolutionSize().height, 640) << path;
      AutoreleasePool::getInstance()->clear();
    }
  }
}

// The bars a window of another shape shows beside the design area are the
// scene's clear colour: one colour on every screen after the logo, so that
// they do not change from the menu to a level and back.
TEST_F(BuiltDocumentsLoad, EveryGameScreenHasTheSameBarColour) {
  ASSERT_TRUE(cf::test::startHeadless(1136, 640, CF_TEST_RESOURCES));
  const Color4F bars(0x1b / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1.0f);
  int screens = 0;
  for (const auto& e : fs::directory_iterator(fs::path(CF_TEST_RESOURCES) / "Publish")) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".lhplist" || name == "logoScreen.lhplist" ||
        name == "RopeYard.lhplist")
      continue;
    SCOPED_TRACE(name);
    RefPtr<LHScene> scene = LHScene::createWithContentOfFile("Publish/" + name);
    ASSERT_TRUE(scene);
    const Color4F clear = Director::getInstance()->getClearColor();
    EXPECT_NEAR(clear.r, bars.r, 1e-3);
    EXPECT_NEAR(clear.g, bars.g, 1e-3);
    EXPECT_NEAR(clear.b, bars.b, 1e-3);
    ++screens;
    AutoreleasePool::getInstance()->clear();
  }
  EXPECT_GT(screens, 3) << "levels, menus, result and failure screens";
}

TEST_F(BuiltDocumentsLoad, LogoScreenShowsBothLogosCentredPublisherHidden) {
  for (const Screen& s : {kScreens[0], kScreens[1]}) {
    ASSERT_TRUE(cf::test::startHeadless(s.width, s.height, CF_TEST_RESOURCES));
    RefPtr<LHScene> scene = LHScene::createWithContentOfFile("Publish/logoScreen.lhplist");
    ASSERT_TRUE(scene);
    auto* maker = dynamic_cast<LHSprite*>(scene->getChildNodeWithName("OrvaneLogo"));
    auto* publisher = dynamic_cast<LHSprite*>(scene->getChildNodeWithName("ZelkovaLogo"));
    ASSERT_TRUE(maker);
    ASSERT_TRUE(publisher);
    EXPECT_EQ(maker->getOpacity(), 255);
    EXPECT_EQ(publisher->getOpacity(), 0);
    for (LHSprite* logo : {maker, publisher}) {
      Vec2 centre(568 + scene->getDesignOffset().x, 320 + scene->getDesignOffset().y);
      EXPECT_FLOAT_EQ(logo->getPosition().x, centre.x) << s.suffix;
      EXPECT_FLOAT_EQ(logo->getPosition().y, centre.y) << s.suffix;
      // The picture of either device folder is the same size in points.
      EXPECT_FLOAT_EQ(logo->getContentSize().width, 560) << s.suffix;
      EXPECT_FLOAT_EQ(logo->getContentSize().height, 320) << s.suffix;
    }
    scene = nullptr;
    AutoreleasePool::getInstance()->clear();
  }
}

}  // namespace
}  // namespace cf

// Loading a scene document: device choice, the three aspect modes, the game
// world rect and boundaries, gravity, and the error lines of bad documents.
#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/data/FileUtils.h"
#include "engine/data/TextGeometry.h"
#include "runtime/LHBackUINode.h"
#include "runtime/LHScene.h"
#include "runtime/LHUINode.h"
#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {
namespace {

using namespace testing_support;

// Builds scene documents that differ in a few keys, loads each on a chosen screen and compares
// what the scene, the view and the physics world end up with. This helper supplies the common
// part, a 1024x768 design with one game world node, and the tests vary the aspect mode, the
// devices and the extra root keys. The table tests restart the engine for each row before loading,
// because the screen size is taken into account during the load. The last tests read a shared
// document or broken ones, and compare boundaries, root values and the exact error output.
std::string aspectDocument(int aspect, const std::string& devices, const std::string& extra = "") {
  return plistDoc("<key>aspect</key><integer>" + std::to_string(aspect) + "</integer>" +
                  str("designResolution", "{1024,768}") + arr("devices", devices) +
                  arr("children", node("LHGameWorldNode", "world")) + extra);
}

TEST(LHSceneLoad, ChoosesTheDeviceMatchingTheScreen) {
  std::string devices = device("{1136,640}", 2, "small") + device("{2048,1536}", 2, "big");
  std::string path = writeDocument("devices.lhplist", aspectDocument(1, devices));
  struct Case {
    int w, h;
    std::string suffix;
  } cases[] = {{2048, 1536, "big"}, {1136, 640, "small"}, {1280, 720, "small"}};
  // The first two screens match a device exactly. 1280x720 matches neither, and the closer one is
  // taken: it is 144x80 pixels away from 1136x640 but 768x816 away from 2048x1536.
  for (const Case& c : cases) {
    startEngine(c.w, c.h);
    RefPtr<LHScene> scene = LHScene::createWithContentOfFile(path);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getCurrentDeviceSuffix(), c.suffix) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(Director::getInstance()->getContentScaleFactor(), 2.0f);
  }
}

TEST(LHSceneLoad, AspectModesSetSceneSizeOffsetAndDesignResolution) {
  struct Case {
    int aspect;
    std::string deviceSize;
    float ratio;
    Size sceneSize;
    Vec2 offset;
    bool viewChanged;
    ResolutionPolicy policy;
    Size viewDesign;
  } cases[] = {
      {2, "{2048,1536}", 2, {1024, 768}, {0, 0}, true, ResolutionPolicy::SHOW_ALL, {1024, 768}},
      {2, "{2272,1280}", 2, {1136, 640}, {56, -64}, true, ResolutionPolicy::SHOW_ALL, {1136, 640}},
      {0, "{1136,640}", 1, {1024, 768}, {0, 0}, true, ResolutionPolicy::EXACT_FIT, {1024, 768}},
      {1, "{1136,640}", 1, {1136, 640}, {0, 0}, true, ResolutionPolicy::NO_BORDER, {1024, 768}},
      {5, "{1136,640}", 1, {1136, 640}, {0, 0}, false, ResolutionPolicy::SHOW_ALL, {}},
  };
  for (const Case& c : cases) {
    Size px = SizeFromString(c.deviceSize);
    // The restart also has to clear the view's design resolution: the last row expects none, right
    // after rows that set one.
    startEngine(int(px.width), int(px.height));
    std::string path = writeDocument("aspect.lhplist",
                                     aspectDocument(c.aspect, device(c.deviceSize, c.ratio, "s")));
    RefPtr<LHScene> scene = LHScene::createWithContentOfFile(path);
    ASSERT_TRUE(scene) << c.aspect;
    EXPECT_EQ(scene->getContentSize(), c.sceneSize) << c.aspect << " " << c.deviceSize;
    EXPECT_EQ(scene->getDesignOffset(), c.offset) << c.aspect << " " << c.deviceSize;
    EXPECT_EQ(scene->getDesignResolutionSize(), Size(1024, 768));
    GLView* view = Director::getInstance()->getOpenGLView();
    // An unknown mode such as 5 leaves the view alone. The policy and view size in that row are
    // only fillers and are not compared.
    EXPECT_EQ(view->hasDesignResolution(), c.viewChanged) << c.aspect;
    if (c.viewChanged) {
      EXPECT_EQ(view->getResolutionPolicy(), c.policy) << c.aspect;
      EXPECT_EQ(view->getDesignResolutionSize(), c.viewDesign) << c.aspect;
    }
  }
}

TEST(LHSceneLoad, GameWorldRectUsesScreenKeyThenGeneralAndTheOffset) {
  struct Case {
    std::string gameWorld;
    int aspect;
    std::string deviceSize;
    Rect expected;
  } cases[] = {
      {str("general", "{{0,0},{1,1}}"), 1, "{1024,768}", {0, 768, 1024, -768}},
      // The screen's own key wins over "general".
      {str("general", "{{0,0},{1,1}}") + str("1024x768", "{{0.5,0.5},{0.5,0.25}}"),
       1,
       "{1024,768}",
       {512, 384, 512, -192}},
      {str("2272x1280", "{{0,0},{1,1}}"), 2, "{2272,1280}", {56, 704, 1024, -768}},
      {str("other", "{{0,0},{1,1}}"), 1, "{1024,768}", {}},
      {str("general", ""), 1, "{1024,768}", {}},
  };
  for (const Case& c : cases) {
    Size px = SizeFromString(c.deviceSize);
    startEngine(int(px.width), int(px.height));
    // The device has ratio 2, yet the rect is still scaled by the 1024x768 design and not by the
    // device's pixels or points.
    std::string path = writeDocument(
        "world.lhplist",
        aspectDocument(c.aspect, device(c.deviceSize, 2, "s"), dict("gameWorld", c.gameWorld)));
    RefPtr<LHScene> scene = LHScene::createWithContentOfFile(path);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getGameWorldRect(), c.expected) << c.gameWorld;
  }
}

TEST(LHSceneLoad, FourBoundariesAlongTheRectInOrder) {
  startEngine(1024, 768);
  RefPtr<LHScene> scene = LHScene::createWithContentOfFile("Publish/nodes.lhplist");
  ASSERT_TRUE(scene);
  RefArray* boundaries = scene->getPhysicsBoundaries();
  ASSERT_NE(boundaries, nullptr);
  ASSERT_EQ(boundaries->count(), 4u);
  struct Edge {
    std::string name;
    Vec2 from, to;
  } expected[] = {
      {"LHPhysicsTopBoundary", {0, 768}, {1024, 768}},
      {"LHPhysicsRightBoundary", {1024, 768}, {1024, 0}},
      {"LHPhysicsBottomBoundary", {1024, 0}, {0, 0}},
      {"LHPhysicsLeftBoundary", {0, 0}, {0, 768}},
  };
  LHGameWorldNode* world = scene->getGameWorldNode();
  ASSERT_NE(world, nullptr);
  for (std::size_t i = 0; i < 4; ++i) {
    auto* shape = static_cast<LHBodyShape*>(boundaries->getObjectAtIndex(i));
    EXPECT_EQ(shape->getShapeName(), expected[i].name);
    ASSERT_EQ(shape->getFixtures().size(), 1u);
    auto* edge = static_cast<b2EdgeShape*>(shape->getFixtures()[0]->GetShape());
    // The cast above is unchecked, so the shape's type must be confirmed before its vertices are
    // read.
    ASSERT_EQ(edge->GetType(), b2Shape::e_edge);
    // Box2D holds the vertices in metres. They are turned back into points, and the tolerance
    // absorbs the rounding of that trip.
    EXPECT_TRUE(LHScene::pointFromMeters(edge->m_vertex1).fuzzyEquals(expected[i].from, 1e-3f));
    EXPECT_TRUE(LHScene::pointFromMeters(edge->m_vertex2).fuzzyEquals(expected[i].to, 1e-3f));
    // The section node sits in the game world layer, named after the section.
    b2Body* body = shape->getFixtures()[0]->GetBody();
    // Box2D keeps user data as a bare integer, so the cast back is right only because a Node
    // pointer was stored. Storing a pointer to another base of the same object would give a
    // different address.
    auto* section = reinterpret_cast<Node*>(body->GetUserData().pointer);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->getName(), expected[i].name);
    EXPECT_EQ(section->getParent(), world);
  }
}

TEST(LHSceneLoad, RootKeysGravityAndLayers) {
  startEngine(1024, 768);
  RefPtr<LHScene> scene = LHScene::createWithContentOfFile("Publish/nodes.lhplist");
  ASSERT_TRUE(scene);
  // The scene is named after the path as given, whatever the root "name".
  EXPECT_EQ(scene->getName(), "Publish/nodes.lhplist");
  EXPECT_TRUE(scene->containsTag("sceneTag"));
  // The loading flag must be down again by the time the scene is handed to the caller.
  EXPECT_FALSE(scene->isLoading());
  EXPECT_EQ(scene->getPosition(), Vec2(0, 0));
  Vec2 g = scene->getGlobalGravity();
  EXPECT_NEAR(g.x, 0, 1e-5);
  EXPECT_NEAR(g.y, -9.8, 1e-5);
  Color4F clear = Director::getInstance()->getClearColor();
  EXPECT_FLOAT_EQ(clear.r, 1);
  // The colour passes through whole byte values, so the result is 127/255, about 0.498, and not
  // exactly 0.5.
  EXPECT_FLOAT_EQ(clear.g, 127 / 255.0f);
  EXPECT_FLOAT_EQ(clear.b, 0);
  ASSERT_NE(scene->getGameWorldNode(), nullptr);
  EXPECT_EQ(scene->getGameWorldNode()->getName(), "world");
  ASSERT_NE(scene->getUINode(), nullptr);
  EXPECT_EQ(scene->getUINode()->getName(), "ui");
  ASSERT_NE(scene->getBackUINode(), nullptr);
  EXPECT_EQ(scene->getBackUINode()->getName(), "back");
  // The scene keeps no physics world of its own here; it hands out the one that belongs to the
  // game world node.
  EXPECT_EQ(scene->getBox2dWorld(), scene->getGameWorldNode()->getBox2dWorld());
}

TEST(LHSceneLoad, BadDocumentsPrintOneErrorLineAndFail) {
  startEngine(1024, 768);
  // The text stops after a key without a value and with its elements still open, so the file is
  // found but cannot be parsed.
  std::string garbage = writeDocument("garbage.lhplist", "<plist><dict><key>a</key>");
  std::string noDevices =
      writeDocument("nodevices.lhplist", plistDoc(str("designResolution", "{1,1}")));
  // A list with no devices has to fail in the same way as a missing list.
  std::string emptyDevices = writeDocument("emptydevices.lhplist", plistDoc(arr("devices", "")));
  // The message holds the full path, which depends on where the tests run, so it is resolved here
  // in the same way instead of being written out.
  std::string missing = FileUtils::getInstance()->fullPathForFilename("Publish/none.lhplist");
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"Publish/none.lhplist",
       "Scene: ERROR: Could not load level file Publish/none.lhplist. The file "
       "located at " +
           missing + " doesn't exist.\n"},
      {garbage, "Scene: ERROR: Could not load level file " + garbage + ". The file located at " +
                    garbage + " does not appear to be valid.\n"},
      {noDevices, "Scene: ERROR: Level doesn't contain valid devices.\n"},
      {emptyDevices, "Scene: ERROR: Level doesn't contain valid devices.\n"},
  };
  for (const Case& c : cases) {
    LHScene* scene = nullptr;
    std::string out = test::captureLog([&] { scene = LHScene::createWithContentOfFile(c.path); });
    EXPECT_EQ(scene, nullptr) << c.path;
    // Comparing the whole log shows that a failure prints its one line and nothing after it:
    // loading stops at the first error.
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace cf

// The built sheets and overlay documents as the game uses them: sprites made
// from sheet frames by name get bodies the size of their pictures on either
// device, and the HUD, overlay and failure documents hold every node the game
// looks up.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "engine/particles/ParticleSystem.h"
#include "runtime/LHAsset.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "tests/support/HeadlessStart.h"

namespace cf {
namespace {

struct Screen {
  int width, height;
};
const Screen kScreens[] = {{1136, 640}, {2272, 1280}};

// Every shape name the game can ask the sheet for, and the explosive ones
// levels may queue.
const char* const kShapeFrames[] = {
    "shapeBox",
    "shapePlus",
    "shapeTriangle",
    "shapeStarFilled",
    "shapePentagon",
    "barSmall",
    "barMedium",
    "shapeCircle",
    "shapeStarGrey",
    "pentagan_gray",
    "square_gray",
    "trangle_gray",
    "circle_gray",
    "plus_gray",
    "extraShape",
    "extra_shape_grey",
    "trangle_yellow",
    "square_yellow",
    "plus_yellow",
    "pentagan_yellow",
    "circle_yellow",
    "extra_shape_yellow",
    "star_gray",
    "shapeBoxExplosive",
    "shapeTriangleExplosive",
    "shapePentagonExplosive",
    "shapeCircleExplosive",
    "shapePlusExplosive",
    "extraShapeExplosive",
};

// Room the sheets leave around an outline for its stroke and shadow, points.
constexpr float kMargin = 4;
constexpr float kPtm = 32;  // points per metre

struct Box {
  float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
  int fixtures = 0;
};

// The body's fixtures' bounds in points, relative to the body's origin.
Box bodyBox(b2Body* body) {
  Box b;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB a;
    f->GetShape()->ComputeAABB(&a, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    b.minX = std::min(b.minX, a.lowerBound.x * kPtm),
    b.maxX = std::max(b.maxX, a.upperBound.x * kPtm);
    b.minY = std::min(b.minY, a.lowerBound.y * kPtm),
    b.maxY = std::max(b.maxY, a.upperBound.y * kPtm);
    ++b.fixtures;
  }
  return b;
}

class BuiltArt : public ::testing::Test {
 protected:
  void TearDown() override { AutoreleasePool::getInstance()->clear(); }
  RefPtr<LHScene> scene(const Screen& s) {
    if (!cf::test::startHeadless(s.width, s.height, CF_TEST_RESOURCES)) return nullptr;
    return RefPtr<LHScene>(LHScene::createWithContentOfFile("Publish/GameOverScreen.lhplist"));
  }
};

void expectBodyFitsPicture(LHSprite* sprite, b2BodyType type, const std::string& what) {
  ASSERT_NE(sprite, nullptr) << what;
  b2Body* body = sprite->getBox2dBody();
  ASSERT_NE(body, nullptr) << what;
  EXPECT_EQ(body->GetType(), type) << what;
  if (type == b2_dynamicBody) {
    EXPECT_GT(body->GetMass(), 0) << what;
  }
  Box b = bodyBox(body);
  ASSERT_GT(b.fixtures, 0) << what;
  // Frames are their outline plus the margin, rounded up to whole points.
  Size size = sprite->getContentSize();
  EXPECT_NEAR(b.maxX - b.minX, size.width - 2 * kMargin, 1.0) << what;
  EXPECT_NEAR(b.maxY - b.minY, size.height - 2 * kMargin, 1.0) << what;
  EXPECT_NEAR(b.maxX + b.minX, 0, 1.0) << what << ": the body is centred on the picture";
  EXPECT_NEAR(b.maxY + b.minY, 0, 1.0) << what << ": the body is centred on the picture";
}

struct SheetCase {
  const char* sheet;
  b2BodyType type;
  std::vector<const char*> frames;
};

const SheetCase kSheets[] = {
    {"Shapes.png", b2_dynamicBody, {std::begin(kShapeFrames), std::end(kShapeFrames)}},
    {"Platforms.png",
     b2_staticBody,
     {"circlePlatform", "platformWood80", "platformStone440", "platformMetal240",
      "platformTile160"}},
};

TEST_F(BuiltArt, FramesGiveBodiesTheSizeOfTheirPicturesOnEveryDevice) {
  for (const Screen& s : kScreens) {
    RefPtr<LHScene> sc = scene(s);
    ASSERT_TRUE(sc);
    for (const SheetCase& c : kSheets)
      for (const char* name : c.frames) {
        LHSprite* sprite =
            LHSprite::createWithSpriteName(name, c.sheet, "Publish/", sc->getGameWorldNode());
        expectBodyFitsPicture(sprite, c.type, std::string(name) + " @" + std::to_string(s.width));
      }
    sc = nullptr;
    AutoreleasePool::getInstance()->clear();
  }
}

struct AssetContract {
  const char* file;
  std::vector<const char*> nodes;
};

const AssetContract kAssets[] = {
    {"GameHUDAsset.lhasset",
     {"timerNode", "gameScoreNode", "clock-time", "clock-base", "nextShapePos", "shapeRefPos",
      "timeBonusNode"}},
    {"GameHudBottomAsset.lhasset", {"restartButtonBG", "pauseButton"}},
    {"PauseScreenAsset.lhasset",
     {"blueBG", "retryBG", "exitBG", "labelContinue", "labelRetry", "labelExit"}},
    {"TimeBonusAsset.lhasset", {"smallPopUp"}},
    {"Room1BottomAnim.lhasset", {"sway0"}},
    {"Room2BottomAnim.lhasset", {"sway0"}},
    {"Room3BottomAnim.lhasset", {"sway0"}},
    {"Room4BottomAnim.lhasset", {"sway0"}},
};

TEST_F(BuiltArt, OverlayAssetsHoldTheNodesTheGameLooksUp) {
  RefPtr<LHScene> sc = scene(kScreens[0]);
  ASSERT_TRUE(sc);
  for (const AssetContract& c : kAssets) {
    LHAsset* asset = LHAsset::createWithName("A", c.file, sc->getUINode());
    ASSERT_NE(asset, nullptr) << c.file;
    for (const char* name : c.nodes)
      EXPECT_NE(asset->getChildNodeWithName(name), nullptr) << c.file << ": " << name;
  }
}

// The queue tray is two frames side by side: the left one reaches a point
// under the right one, so that no seam opens between them at any scale, and
// together they span the 620 points of the drawing.
TEST_F(BuiltArt, QueueTrayHalvesOverlapWithoutAGap) {
  RefPtr<LHScene> sc = scene(kScreens[0]);
  ASSERT_TRUE(sc);
  LHAsset* hud = LHAsset::createWithName("GameHUD", "GameHUDAsset.lhasset", sc->getUINode());
  ASSERT_NE(hud, nullptr);
  Node* left = hud->getChildNodeWithName("hudTray_0");
  Node* right = hud->getChildNodeWithName("hudTray_1");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  auto edges = [](const Node* n) {
    const float half = n->getContentSize().width * n->getScaleX() / 2;
    return std::pair{n->getPositionX() - half, n->getPositionX() + half};
  };
  const auto [leftFrom, leftTo] = edges(left);
  const auto [rightFrom, rightTo] = edges(right);
  EXPECT_NEAR(rightFrom, leftFrom + 310, 0.01);
  EXPECT_NEAR(leftTo, rightFrom + 1, 0.01) << "a point under the right half";
  EXPECT_NEAR(rightTo - leftFrom, 620, 0.01);
}

// The pause buttons wait out of view and their slide-in animations end on
// screen: centred on the window, the asset's origin is the design's centre.
TEST_F(BuiltArt, PauseButtonsSlideFromOutOfViewOntoTheScreen) {
  RefPtr<LHScene> sc = scene(kScreens[0]);
  ASSERT_TRUE(sc);
  LHAsset* pause =
      LHAsset::createWithName("PauseScreen", "PauseScreenAsset.lhasset", sc->getUINode());
  ASSERT_NE(pause, nullptr);
  struct Button {
    const char* name;
    const char* slideIn;
  };
  for (const Button& b :
       {Button{"blueBG", "moveDown"}, Button{"retryBG", "moveDown"}, Button{"exitBG", "moveUp"}}) {
    auto* sprite = dynamic_cast<LHSprite*>(pause->getChildNodeWithName(b.name));
    ASSERT_NE(sprite, nullptr) << b.name;
    const float reach = 320 + sprite->getContentSize().height / 2;  // half the design, points
    EXPECT_GT(std::fabs(sprite->getPosition().y), reach) << b.name << " is hidden at first";
    LHAnimation* in = sprite->getAnimationWithName(b.slideIn);
    ASSERT_NE(in, nullptr) << b.name << " " << b.slideIn;
    ASSERT_NE(
        sprite->getAnimationWithName(b.slideIn == std::string("moveDown") ? "moveUp" : "moveDown"),
        nullptr)
        << b.name;
    sprite->setActiveAnimation(in);
    in->restart();
    in->updateTimeWithDelta(in->totalTime() + 1);
    EXPECT_LT(std::fabs(sprite->getPosition().y), 320 - sprite->getContentSize().height / 2)
        << b.name << " is on screen after " << b.slideIn;
  }
}

// A pump's stream: the flow's direction multiplies the file's gravity on each
// axis, so both must be non-zero for a flow in any direction to move.
TEST_F(BuiltArt, PumpStreamLoadsWithItsDropAndGravityOnBothAxes) {
  RefPtr<LHScene> sc = scene(kScreens[0]);
  ASSERT_TRUE(sc);
  RefPtr<ParticleSystem> stream(ParticleSystem::create("Particles/Snow_water.plist"));
  ASSERT_TRUE(stream);
  EXPECT_NE(stream->getTexture(), nullptr);
  EXPECT_NE(stream->getGravity().x, 0);
  EXPECT_NE(stream->getGravity().y, 0);
}

TEST_F(BuiltArt, FailureScreenHoldsItsButtonsAndLabelPlaces) {
  RefPtr<LHScene> sc = scene(kScreens[0]);
  ASSERT_TRUE(sc);
  Node* retry = sc->getChildNodeWithName("retryBG");
  Node* exit = sc->getChildNodeWithName("exitBG");
  ASSERT_TRUE(retry && exit);
  auto* retryNode = dynamic_cast<LHNodeProtocol*>(retry);
  auto* exitNode = dynamic_cast<LHNodeProtocol*>(exit);
  ASSERT_TRUE(retryNode && exitNode);
  for (const char* name : {"labelTryAgain", "labelRetry"})
    EXPECT_NE(retryNode->getChildNodeWithName(name), nullptr) << name;
  EXPECT_NE(exitNode->getChildNodeWithName("labelExit"), nullptr);
}

}  // namespace
}  // namespace cf

// The director's frame through the renderer: a headless view with a design
// resolution, a scene holding sprites and a draw node, and a screenshot.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Headless.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Canvas.h"
#include "tests/support/FramePixels.h"
#include "tests/support/ScopedDirector.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

TEST(SceneDraw, DirectorFrameMapsDesignPointsToPixels) {
  ASSERT_TRUE(initHeadlessDirector(64, 32));
  Director* d = Director::getInstance();
  GLView* view = d->getOpenGLView();
  // 32 × 16 points on 64 × 32 pixels: two pixels per point.
  view->setDesignResolutionSize(32, 16, ResolutionPolicy::EXACT_FIT);
  d->setClearColor(Color4F(0, 0, 0, 1));

  Scene* scene = Scene::create();
  DrawNode* floor = DrawNode::create();
  floor->drawSolidRect({0, 0}, {32, 4}, Color4F(0, 0, 1, 1));
  scene->addChild(floor);
  Sprite* box =
      Sprite::createWithTexture(test::makeTexture(8, 8, [](int, int) { return test::kRed; }));
  ASSERT_NE(box, nullptr);
  box->setPosition(8, 8);  // covers points 4..12 in x and y
  scene->addChild(box);
  Sprite* under =
      Sprite::createWithTexture(test::makeTexture(8, 8, [](int, int) { return test::kGreen; }));
  under->setPosition(10, 8);
  under->setGlobalZOrder(-1);  // drawn first although added last
  scene->addChild(under);
  test::ScopedDirector onStage;
  d->runWithScene(scene);
  d->drawScene();

  struct Probe {
    int x, yFromTop;
    uint32_t argb;
  };
  const Probe probes[] = {
      {16, 16, test::kRed},    // point (8, 8)
      {26, 16, test::kGreen},  // point (13, 8): only the green sprite
      {40, 16, test::kBlack},  // point (20, 8)
      {40, 30, test::kBlue},   // point (20, 1): the floor
      {40, 20, test::kBlack},  // point (20, 6)
  };
  bool ok = true;
  for (const Probe& p : probes) {
    uint32_t got = test::framePixel(p.x, p.yFromTop);
    if (!test::nearColor(got, p.argb, 2)) {
      ok = false;
      ADD_FAILURE() << "pixel (" << p.x << "," << p.yFromTop << ") is 0x" << std::hex << got;
    }
  }
  std::string shot = std::string(CF_TEST_BINARY_DIR) + "/SceneDraw_frame.png";
  ASSERT_TRUE(d->getRenderer()->saveScreenshot(shot));
  if (ok) std::remove(shot.c_str());
}

}  // namespace
}  // namespace cf

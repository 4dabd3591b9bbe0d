// Pictures about as large as the screen, drawn by the director into a
// headless frame: SDL's software rasterizer overflows on big textured
// triangles, so these pictures must reach the screen whole and right
// however they are placed.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Headless.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TrianglesNode.h"
#include "tests/support/Canvas.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/FramePixels.h"
#include "tests/support/ScopedDirector.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

constexpr float kDesignW = 1136, kDesignH = 640;

struct FrameProbe {
  float x, y;  // fraction of the frame, from the top-left
  uint32_t argb;
};

uint32_t framePixel(const FrameProbe& p) {
  const SDL_Surface* s = test::frameSurface();
  return test::surfacePixel(s, int(p.x * float(s->w)), int(p.y * float(s->h)));
}

// A headless frame of w × h pixels showing the 1136 × 640 design, images
// at `contentScale` pixels per point.
void prepareFrame(int w, int h, float contentScale) {
  ASSERT_TRUE(initHeadlessDirector(w, h));
  Director* d = Director::getInstance();
  d->getOpenGLView()->setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::SHOW_ALL);
  d->setContentScaleFactor(contentScale);
  d->setClearColor(Color4F(0, 0, 0, 1));
}

// Draws one frame of `scene` and checks the probes.
void expectFrame(Scene* scene, const std::vector<FrameProbe>& probes, const std::string& name) {
  Director* d = Director::getInstance();
  d->runWithScene(scene);
  test::runFrames(1);
  bool ok = true;
  for (const FrameProbe& p : probes) {
    uint32_t got = framePixel(p);
    if (!test::nearColor(got, p.argb, 2)) {
      ok = false;
      ADD_FAILURE() << "at (" << p.x << ", " << p.y << ") 0x" << std::hex << got << ", expected 0x"
                    << p.argb;
    }
  }
  if (!ok)
    d->getRenderer()->saveScreenshot(std::string(CF_TEST_BINARY_DIR) + "/BigPicture_" + name +
                                     ".png");
}

// A background of w × h texels in the quadrant pattern.
Texture2D* background(int w, int h) {
  return test::makeTexture(w, h, [w, h](int x, int y) { return test::quadrantPixel(x, y, w, h); });
}

// Probes well inside each quadrant of the picture as it stands upright.
std::vector<FrameProbe> quadrantProbes(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br) {
  return {{0.1f, 0.1f, tl}, {0.45f, 0.4f, tl}, {0.9f, 0.1f, tr}, {0.55f, 0.45f, tr},
          {0.1f, 0.9f, bl}, {0.4f, 0.6f, bl},  {0.9f, 0.9f, br}, {0.6f, 0.55f, br}};
}

TEST(BigPicture, FullScreenBackgroundAtEveryFrameSize) {
  test::ScopedDirector onStage;
  struct Case {
    const char* name;
    int frameW, frameH, texW, texH;
    float contentScale;
  };
  const Case cases[] = {
      {"design size", 1136, 640, 1136, 640, 1},
      {"stretched twice", 2272, 1280, 1136, 640, 1},
      {"double-resolution image", 2272, 1280, 2272, 1280, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepareFrame(c.frameW, c.frameH, c.contentScale);
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::createWithTexture(background(c.texW, c.texH));
    ASSERT_NE(bg, nullptr);
    bg->setPosition(kDesignW / 2, kDesignH / 2);
    scene->addChild(bg);
    expectFrame(scene, quadrantProbes(test::kRed, test::kGreen, test::kBlue, test::kWhite), c.name);
  }
}

TEST(BigPicture, TurnedAndMirroredBackgroundsAreDrawnInPieces) {
  test::ScopedDirector onStage;
  // None of these can be one straight copy; each orientation puts the
  // overflow at a different corner of SDL's triangles.
  struct Case {
    const char* name;
    float rotation;
    bool flipX, flipY;
    uint32_t tl, tr, bl, br;
  };
  const uint32_t R = test::kRed, G = test::kGreen, B = test::kBlue, W = test::kWhite;
  const Case cases[] = {
      {"half turn", 180, false, false, W, B, G, R},
      {"mirrored", 0, true, false, G, R, W, B},
      {"upside down", 0, false, true, B, W, R, G},
      {"slightly turned", 0.5f, false, false, R, G, B, W},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int scale : {1, 2}) {
      SCOPED_TRACE(scale);
      prepareFrame(1136 * scale, 640 * scale, float(scale));
      Scene* scene = Scene::create();
      Sprite* bg = Sprite::createWithTexture(background(1136 * scale, 640 * scale));
      bg->setPosition(kDesignW / 2, kDesignH / 2);
      bg->setRotation(c.rotation);
      bg->setFlippedX(c.flipX);
      bg->setFlippedY(c.flipY);
      scene->addChild(bg);
      expectFrame(scene, quadrantProbes(c.tl, c.tr, c.bl, c.br), c.name);
    }
  }
}

TEST(BigPicture, LargeTiledFillCoversTheFrame) {
  test::ScopedDirector onStage;
  prepareFrame(2272, 1280, 1);
  // A 1024-texel tile repeated over the whole design, corner to corner in
  // two triangles.
  Texture2D* tile = background(1024, 1024);
  const float u = 2, v = 1.25f;  // the design is 2 tiles wide and 1.25 tiles high
  Color4B white{255, 255, 255, 255};
  std::vector<V2F_C4B_T2F> fill = {
      {{0, 0}, white, {0, v}},        {{kDesignW, 0}, white, {u, v}},
      {{0, kDesignH}, white, {0, 0}}, {{0, kDesignH}, white, {0, 0}},
      {{kDesignW, 0}, white, {u, v}}, {{kDesignW, kDesignH}, white, {u, 0}},
  };
  Scene* scene = Scene::create();
  TrianglesNode* node = TrianglesNode::create();
  node->setTriangles(fill);
  node->setTexture(tile);
  scene->addChild(node);
  // Tile columns at 0.25 of the frame: red | green | red | green on top.
  const uint32_t R = test::kRed, G = test::kGreen, B = test::kBlue, W = test::kWhite;
  expectFrame(scene,
              {{0.1f, 0.1f, R},
               {0.35f, 0.1f, G},
               {0.6f, 0.1f, R},
               {0.9f, 0.1f, G},
               {0.1f, 0.5f, B},
               {0.4f, 0.5f, W},
               {0.9f, 0.5f, W},
               {0.1f, 0.9f, R}},
              "tiled fill");
}

}  // namespace
}  // namespace cf

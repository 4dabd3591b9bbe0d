/*
 * Checks how a fixed design size is fitted into a window's pixels. computeResolutionFit is tested
 * first as plain arithmetic, then the Director and GLView that use the fit to convert coordinates,
 * and last windows that are resized, switched to full screen or given an icon. The Director is one
 * shared instance, so each test that uses it begins with initHeadlessDirector to get a view of
 * known size.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Headless.h"
#include "engine/core/ResolutionPolicy.h"

namespace cf {
namespace {

TEST(ResolutionPolicy, FitTable) {
  struct Case {
    const char* what;
    Size frame, design;
    ResolutionPolicy policy;
    float sx, sy;
    // The viewport is in window pixels, whereas the visible size and origin are in design units.
    Rect viewport;
    Size visible;
    Vec2 origin;
  };
  // SHOW_ALL takes the smaller of the two ratios, NO_BORDER the larger. In the first row 1280/1136
  // is about 1.127 and 720/640 is 1.125, so the picture is 1136 * 1.125 = 1278 wide and the 2
  // spare pixels are split, one per side. In the cropped row the scale is 1000/640 = 1.5625 and
  // the picture 1775 wide, starting at (1000 - 1775) / 2 = -387.5. The window then shows 1000 /
  // 1.5625 = 640 design units, from (1136 - 640) / 2 = 248.
  const Case cases[] = {
      {"show-all, wider window",
       {1280, 720},
       {1136, 640},
       ResolutionPolicy::SHOW_ALL,
       1.125f,
       1.125f,
       {1, 0, 1278, 720},
       {1136, 640},
       {0, 0}},
      {"show-all, square window letterboxes",
       {1000, 1000},
       {1136, 640},
       ResolutionPolicy::SHOW_ALL,
       1000.f / 1136,
       1000.f / 1136,
       {0, 218.30986f, 1000, 563.38025f},
       {1136, 640},
       {0, 0}},
      {"no-border, square window crops",
       {1000, 1000},
       {1136, 640},
       ResolutionPolicy::NO_BORDER,
       1.5625f,
       1.5625f,
       {-387.5f, 0, 1775, 1000},
       {640, 640},
       {248, 0}},
      {"exact fit stretches",
       {1000, 1000},
       {1136, 640},
       ResolutionPolicy::EXACT_FIT,
       1000.f / 1136,
       1.5625f,
       {0, 0, 1000, 1000},
       {1136, 640},
       {0, 0}},
      {"same size is identity",
       {1136, 640},
       {1136, 640},
       ResolutionPolicy::NO_BORDER,
       1,
       1,
       {0, 0, 1136, 640},
       {1136, 640},
       {0, 0}},
  };
  for (const Case& c : cases) {
    ResolutionFit f = computeResolutionFit(c.frame, c.design, c.policy);
    EXPECT_FLOAT_EQ(f.scaleX, c.sx) << c.what;
    EXPECT_FLOAT_EQ(f.scaleY, c.sy) << c.what;
    EXPECT_NEAR(f.viewport.origin.x, c.viewport.origin.x, 1e-3) << c.what;
    EXPECT_NEAR(f.viewport.origin.y, c.viewport.origin.y, 1e-3) << c.what;
    EXPECT_NEAR(f.viewport.size.width, c.viewport.size.width, 1e-3) << c.what;
    EXPECT_NEAR(f.viewport.size.height, c.viewport.size.height, 1e-3) << c.what;
    EXPECT_NEAR(f.visibleSize.width, c.visible.width, 1e-3) << c.what;
    EXPECT_NEAR(f.visibleSize.height, c.visible.height, 1e-3) << c.what;
    EXPECT_NEAR(f.visibleOrigin.x, c.origin.x, 1e-3) << c.what;
    EXPECT_NEAR(f.visibleOrigin.y, c.origin.y, 1e-3) << c.what;
  }
}

// A zero in either size would give a scale of zero or a division by zero, which would spread into
// later conversions. The scale stays 1 instead.
TEST(ResolutionPolicy, DegenerateSizesGiveIdentity) {
  ResolutionFit f = computeResolutionFit({0, 0}, {1136, 640}, ResolutionPolicy::SHOW_ALL);
  EXPECT_EQ(f.scaleX, 1.0f);
  f = computeResolutionFit({800, 600}, {0, 640}, ResolutionPolicy::NO_BORDER);
  EXPECT_EQ(f.scaleY, 1.0f);
}

TEST(ResolutionPolicy, DirectorConvertsWindowPixelsToWorldPoints) {
  // The same sizes as the letterbox row of the table: scale 1000/1136, with a bar of about 218.31
  // pixels above and below.
  ASSERT_TRUE(initHeadlessDirector(1000, 1000));
  Director* d = Director::getInstance();
  d->getOpenGLView()->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
  EXPECT_EQ(d->getWinSize(), Size(1136, 640));
  EXPECT_EQ(d->getVisibleSize(), Size(1136, 640));
  // Top-left pixel of the letterboxed picture is the design's top-left.
  Vec2 topLeft = d->convertToGL({0, 218.30986f});
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 640, 1e-3);
  // Down from the top of the picture, (500 - 218.31) / 0.88028 is 320 design units, and the y flip
  // makes that 640 - 320 = 320.
  Vec2 centre = d->convertToGL({500, 500});
  EXPECT_NEAR(centre.x, 568, 1e-3);
  EXPECT_NEAR(centre.y, 320, 1e-3);
  for (ResolutionPolicy p :
       {ResolutionPolicy::SHOW_ALL, ResolutionPolicy::NO_BORDER, ResolutionPolicy::EXACT_FIT}) {
    d->getOpenGLView()->setDesignResolutionSize(1136, 640, p);
    // The last point lies outside the design area, so neither conversion may clamp.
    for (Vec2 w : {Vec2(0, 0), Vec2(1136, 640), Vec2(12.5f, 600), Vec2(-40, 700)}) {
      Vec2 back = d->convertToGL(d->convertToUI(w));
      EXPECT_NEAR(back.x, w.x, 1e-3);
      EXPECT_NEAR(back.y, w.y, 1e-3);
    }
  }
  // The renderer's view transform: the design's origin is the bottom-left
  // pixel of the letterboxed picture (y flipped).
  d->getOpenGLView()->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
  // 781.69 is the bar of 218.31 plus the picture's height of 563.38, as pixel rows count
  // downwards.
  Vec2 px = d->getOpenGLView()->getWorldToPixelTransform().apply({0, 0});
  EXPECT_NEAR(px.x, 0, 1e-3);
  EXPECT_NEAR(px.y, 781.69014f, 1e-3);
  d->reset();
}

TEST(ResolutionPolicy, HeadlessViewWithoutDesignUsesTheFrame) {
  ASSERT_TRUE(initHeadlessDirector(320, 200));
  Director* d = Director::getInstance();
  GLView* v = d->getOpenGLView();
  ASSERT_TRUE(v->isHeadless());
  // A headless view still has an SDL renderer to draw with, only no window behind it.
  EXPECT_EQ(v->getSDLWindow(), nullptr);
  EXPECT_NE(v->getSDLRenderer(), nullptr);
  EXPECT_EQ(d->getWinSize(), Size(320, 200));
  Vec2 p = d->convertToGL({0, 0});
  // With no design set the scale is 1 and only y is flipped, so the top-left pixel is at the full
  // height of 200.
  EXPECT_EQ(p, Vec2(0, 200));
  // A second call of the same size keeps the view but forgets the design.
  v->setDesignResolutionSize(100, 100, ResolutionPolicy::EXACT_FIT);
  ASSERT_TRUE(initHeadlessDirector(320, 200));
  // The pointer is compared because v must stay usable across the second call.
  EXPECT_EQ(d->getOpenGLView(), v);
  EXPECT_EQ(d->getWinSize(), Size(320, 200));
  d->reset();
}

}  // namespace
}  // namespace cf

namespace cf {
namespace {

TEST(ResolutionPolicy, ResizingAWindowReappliesThePolicy) {
  ASSERT_TRUE(initHeadlessDirector(64, 64));
  RefPtr<GLView> window = GLView::createWindowed("resize", 640, 480, false);
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->isHeadless());
  EXPECT_NE(window->getSDLWindow(), nullptr);
  window->setDesignResolutionSize(320, 240, ResolutionPolicy::SHOW_ALL);
  EXPECT_FLOAT_EQ(window->getScaleX(), 2.0f);
  window->setFrameSize(1280, 720);
  EXPECT_EQ(window->getFrameSize(), Size(1280, 720));
  // 1280/320 is 4 and 720/240 is 3, so SHOW_ALL picks 3. The picture is then 960 wide, which
  // leaves (1280 - 960) / 2 = 160 pixels on the left.
  EXPECT_FLOAT_EQ(window->getScaleY(), 3.0f);
  EXPECT_NEAR(window->getViewPortRect().origin.x, 160, 1e-3);
  window.reset();
  // Drops any reference the pool still holds, so that the window does not live on into later
  // tests.
  AutoreleasePool::getInstance()->clear();
}

}  // namespace
}  // namespace cf

namespace cf {
namespace {

// F11's switch and the icon on a real (dummy-driver) window; headless views
// have neither.
TEST(ResolutionPolicy, FullScreenAndIconBelongToWindowsOnly) {
  ASSERT_TRUE(initHeadlessDirector(64, 64));
  GLView* headless = Director::getInstance()->getOpenGLView();
  EXPECT_FALSE(headless->toggleFullscreen());
  EXPECT_FALSE(headless->isFullscreen());
  // The same icon loads on the window below, so the refusal here comes from the view and not from
  // the file.
  EXPECT_FALSE(headless->setWindowIcon(std::string(CF_TEST_RESOURCES) + "/gameIcon.png"));

  RefPtr<GLView> window = GLView::createWindowed("full", 640, 480, false);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->setWindowIcon(std::string(CF_TEST_RESOURCES) + "/gameIcon.png"));
  EXPECT_FALSE(window->setWindowIcon(std::string(CF_TEST_RESOURCES) + "/noIcon.png"));
  EXPECT_FALSE(window->isFullscreen());
  // The result tells whether the switch worked, not which mode is on: going back to the window
  // returns true as well.
  ASSERT_TRUE(window->toggleFullscreen()) << SDL_GetError();
  EXPECT_TRUE(window->isFullscreen());
  EXPECT_TRUE(window->toggleFullscreen());
  EXPECT_FALSE(window->isFullscreen()) << "a second F11 gives the window back";
  window.reset();
  AutoreleasePool::getInstance()->clear();
}

}  // namespace
}  // namespace cf

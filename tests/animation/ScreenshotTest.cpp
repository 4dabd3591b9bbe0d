// A document animation on screen: a green dot slid across a headless frame
// by the director's loop, found by its pixels at three frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AnimationTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"
#include "tests/support/ScopedDirector.h"

namespace cf {
namespace {

using namespace animtest;

// The centre of the pixels that are mostly green, from the top left; false
// when there are none.
bool greenCentre(GLView* view, double& x, double& y) {
  SDL_Surface* s = view->getSDLSurface();
  if (!s) return false;
  SDL_LockSurface(s);
  double sx = 0, sy = 0;
  int n = 0;
  for (int row = 0; row < s->h; ++row)
    for (int col = 0; col < s->w; ++col) {
      uint32_t px = static_cast<const uint32_t*>(s->pixels)[row * (s->pitch / 4) + col];
      uint8_t r, g, b;
      SDL_GetRGB(px, s->format, &r, &g, &b);
      if (g > 128 && r < 64 && b < 64) {
        sx += col + 0.5;
        sy += row + 0.5;
        ++n;
      }
    }
  SDL_UnlockSurface(s);
  if (n == 0) return false;
  x = sx / n;
  y = sy / n;
  return true;
}

TEST(AnimationOnScreen, SlidingDotMatchesItsKeyFrames) {
  startEngine(160, 120);
  RefPtr<RecordingScene> scene = loadScene("Publish/moving.lhplist");
  ASSERT_TRUE(scene);
  Director* d = Director::getInstance();
  test::ScopedDirector onStage;
  d->runWithScene(scene.get());

  // 20 to 140 points in 60 frames: two points per frame, 40 from the top.
  struct Shot {
    int frame;
    double x, yFromTop;
  } shots[] = {{15, 50, 40}, {30, 80, 40}, {45, 110, 40}};
  int done = 0;
  for (const Shot& shot : shots) {
    for (; done < shot.frame; ++done) d->mainLoop(1.0f / 60.0f);
    double x = 0, y = 0;
    bool found = greenCentre(d->getOpenGLView(), x, y);
    bool near = found && std::abs(x - shot.x) <= 1.5 && std::abs(y - shot.yFromTop) <= 1.5;
    EXPECT_TRUE(near) << "frame " << shot.frame << ": centre (" << x << ", " << y << ")";
    if (!near) {
      std::string path = std::string(CF_TEST_BINARY_DIR) + "/AnimationOnScreen_frame" +
                         std::to_string(shot.frame) + ".png";
      d->getRenderer()->saveScreenshot(path);
      ADD_FAILURE() << "screenshot: " << path;
    }
  }
}

}  // namespace
}  // namespace cf

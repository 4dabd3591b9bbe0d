/*
 * Draws progress timers onto a canvas and reads single pixels back to see which part of the
 * picture shows at a given percentage. The radial tests set up a Dial, change its timer, draw, and
 * then ask lit() about points given by clock angle; pixels reflect the last draw, so each change
 * needs a new one. Canvas y runs upwards, which puts 12 o'clock at the larger y. The action test
 * draws nothing and steps the director's scheduler by hand instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Canvas.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

constexpr uint32_t kWhite = 0xffffffffu;

// A 100 × 100 white dial centred on a 200 × 200 black canvas.
struct Dial {
  test::Canvas canvas{200, 200};
  RefPtr<ProgressTimer> timer;
  Dial() {
    Sprite* face = Sprite::createWithTexture(test::solidTexture(100, 100, kWhite));
    timer = ProgressTimer::create(face);
    timer->setPosition(100, 100);
  }
  // Whether the dial covers the point at `radius` px and `clockDegrees`
  // (clockwise from 12 o'clock) from its centre.
  bool lit(float clockDegrees, float radius = 30) {
    // The angle starts at the top and runs clockwise, so sine gives x and cosine gives y: 90
    // degrees at radius 30 is the point (130, 100).
    float a = clockDegrees * kDegToRad;
    int x = int(std::lround(100 + radius * std::sin(a)));
    int y = int(std::lround(100 + radius * std::cos(a)));
    return test::Canvas::red(canvas.at(x, y)) > 128;
  }
};

TEST(ProgressTimer, RadialCoversTheSweptQuadrants) {
  struct Case {
    float percentage;
    bool reverse;
    bool topRight, bottomRight, bottomLeft, topLeft;
  } cases[] = {
      {0, false, false, false, false, false}, {25, false, true, false, false, false},
      {50, false, true, true, false, false},  {75, false, true, true, true, false},
      {100, false, true, true, true, true},   {25, true, false, false, false, true},
      {75, true, false, true, true, true},
  };
  // One dial serves all cases in turn. Going from 100 to 25 percent therefore also shows that
  // nothing of the larger sweep stays on the canvas.
  Dial d;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.percentage) + (c.reverse ? " reversed" : ""));
    d.timer->setReverseDirection(c.reverse);
    d.timer->setPercentage(c.percentage);
    d.canvas.draw(d.timer.get());
    // Quadrant centres, and points near the corners of the square.
    EXPECT_EQ(d.lit(45), c.topRight);
    EXPECT_EQ(d.lit(135), c.bottomRight);
    EXPECT_EQ(d.lit(225), c.bottomLeft);
    EXPECT_EQ(d.lit(315), c.topLeft);
    // At radius 66 the point lies about 47 px from the centre on each axis: inside the square's
    // half side of 50, but outside its inscribed circle. The sector must reach into the corners.
    EXPECT_EQ(d.lit(45, 66), c.topRight);
    EXPECT_EQ(d.lit(225, 66), c.bottomLeft);
  }
}

TEST(ProgressTimer, SectorEdgeFollowsThePercentage) {
  Dial d;
  d.timer->setPercentage(12.5f);  // 45 degrees
  d.canvas.draw(d.timer.get());
  EXPECT_TRUE(d.lit(5));
  EXPECT_TRUE(d.lit(40));
  // The probes at 40 and 50 degrees enclose the edge at 45, and the one at 355 sits just before
  // the start of the sweep.
  EXPECT_FALSE(d.lit(50));
  EXPECT_FALSE(d.lit(355));
  // Nothing outside the picture.
  EXPECT_EQ(test::Canvas::red(d.canvas.at(100, 160)), 0);
  // Colour and opacity come from the timer node.
  d.timer->setPercentage(100);
  // The picture is white, so a red channel of 0 can only come from the tint.
  d.timer->setColor(Color3B(0, 255, 0));
  d.canvas.draw(d.timer.get());
  uint32_t c = d.canvas.at(120, 120);
  EXPECT_EQ(test::Canvas::red(c), 0);
  EXPECT_GT(test::Canvas::green(c), 200);
}

TEST(ProgressTimer, ShowsThePictureUpright) {
  // Top half red, bottom half blue, as stored in the image.
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(img, nullptr, 0xff0000ffu);
  SDL_Rect top{0, 0, 100, 50};
  // Surface row 0 is the top row, so this paints the upper half over the blue.
  SDL_FillRect(img, &top, 0xffff0000u);
  Texture2D* tex = Texture2D::createWithSurface(img);
  SDL_FreeSurface(img);
  test::Canvas canvas(200, 200);
  RefPtr<ProgressTimer> timer = ProgressTimer::create(Sprite::createWithTexture(tex));
  timer->setPosition(100, 100);
  timer->setPercentage(100);
  canvas.draw(timer.get());
  // With y upwards, 130 lies above the centre at 100 and must show the red half.
  EXPECT_EQ(canvas.at(100, 130), 0xffff0000u);
  EXPECT_EQ(canvas.at(100, 70), 0xff0000ffu);
  EXPECT_EQ(canvas.at(60, 140), 0xffff0000u);
  EXPECT_EQ(canvas.at(140, 60), 0xff0000ffu);
}

TEST(ProgressTimer, BarGrowsFromTheMidpoint) {
  Dial d;
  d.timer->setType(ProgressTimer::Type::BAR);
  // A midpoint x of 0 anchors the bar at the left edge. Half of the picture from x = 50 to 150
  // then ends at x = 100, between the probes at 95 and 105.
  d.timer->setMidpoint(Vec2(0, 0.5f));
  d.timer->setPercentage(50);
  d.canvas.draw(d.timer.get());
  EXPECT_GT(test::Canvas::red(d.canvas.at(60, 100)), 128);
  EXPECT_GT(test::Canvas::red(d.canvas.at(95, 140)), 128);
  EXPECT_EQ(test::Canvas::red(d.canvas.at(105, 100)), 0);
}

TEST(ProgressTimer, ProgressFromToDrivesThePercentage) {
  Dial d;
  // The timer belongs to no scene, so it is entered by hand to let its actions run; onExit() at
  // the end is the counterpart.
  d.timer->onEnter();
  d.timer->runAction(ProgressFromTo::create(2.0f, 100, 0));
  Scheduler* s = Director::getInstance()->getScheduler();
  // A step of zero length starts the action and exposes its first value before any time has
  // passed.
  s->update(0);
  EXPECT_NEAR(d.timer->getPercentage(), 100, 0.01);
  s->update(1.0f);
  EXPECT_NEAR(d.timer->getPercentage(), 50, 0.5);
  // The total is now 2.5 s for an action of 2 s. The percentage must stop at 0 and the action must
  // be gone.
  s->update(1.5f);
  EXPECT_NEAR(d.timer->getPercentage(), 0, 0.01);
  EXPECT_EQ(d.timer->getNumberOfRunningActions(), 0u);
  d.timer->onExit();
}

}  // namespace
}  // namespace cf

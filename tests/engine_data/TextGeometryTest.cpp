/*
 * Checks the text form of points, sizes and rects, "{x,y}" and "{{x,y},{w,h}}", in both
 * directions. Reading is all or nothing: a text with any flaw gives zeros, not the part that could
 * be read. Writing must give text that reads back to an equal value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/TextGeometry.h"

namespace cf {
namespace {

TEST(TextGeometryTest, PointsAndSizes) {
  struct Case {
    const char* text;
    float x, y;
  };
  const Case cases[] = {
      {"{0.5,0.25}", 0.5f, 0.25f},
      {"{0.5, 0.25}", 0.5f, 0.25f},
      {"{ 0.5 ,  0.25 }", 0.5f, 0.25f},
      {"{-3,+4}", -3, 4},
      {"{1e2,-2.5E-1}", 100, -0.25f},
      {"{.5,5.}", 0.5f, 5},
      {"{1e99,1e-99}", HUGE_VALF, 0},
      // Malformed or empty: all zeros.
      {"", 0, 0},
      {"{}", 0, 0},
      {"{1}", 0, 0},
      {"{1,2", 0, 0},
      {"1,2", 0, 0},
      {"{1;2}", 0, 0},
      {"{a,b}", 0, 0},
      {"{1,2}x", 0, 0},
      {"{--1,2}", 0, 0},
      {"{inf,nan}", 0, 0},
      {"{1,2,3}", 0, 0},
  };
  // Points and sizes share one grammar, so each text goes through both readers and must give the
  // same pair.
  for (const auto& c : cases) {
    Vec2 p = PointFromString(c.text);
    EXPECT_EQ(p.x, c.x) << c.text;
    EXPECT_EQ(p.y, c.y) << c.text;
    Size s = SizeFromString(c.text);
    EXPECT_EQ(s.width, c.x) << c.text;
    EXPECT_EQ(s.height, c.y) << c.text;
  }
}

TEST(TextGeometryTest, Rects) {
  struct Case {
    const char* text;
    Rect r;
  };
  const Case cases[] = {
      {"{{0,0},{320,480}}", {0, 0, 320, 480}},
      {"{{1.5, -2}, {3e1, 0.25}}", {1.5f, -2, 30, 0.25f}},
      {"{{1,0.5},{0,1}}", {1, 0.5f, 0, 1}},
      {"", {}},
      {"{0,0,320,480}", {}},
      {"{{0,0},{320,480}", {}},
      {"{{0,0}{320,480}}", {}},
      {"{0.5,0.25}", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RectFromString(c.text), c.r) << c.text;
}

TEST(TextGeometryTest, FormattingReadsBackExactly) {
  const Rect rects[] = {{0, 0, 320, 480}, {0.1f, -1.0f / 3, 1e-7f, 123456.78f}, {-0.0f, 5, 6, 7}};
  // Values such as -1/3 and 1e-7 fail here if the writer rounds to a fixed, small number of
  // digits.
  for (const Rect& r : rects) EXPECT_EQ(RectFromString(StringFromRect(r)), r);
  EXPECT_EQ(StringFromPoint({0.5f, 0.25f}), "{0.5,0.25}");
  EXPECT_EQ(StringFromSize({320, 480}), "{320,480}");
  EXPECT_EQ(StringFromRect({0, 0, 320, 480}), "{{0,0},{320,480}}");
}

}  // namespace
}  // namespace cf

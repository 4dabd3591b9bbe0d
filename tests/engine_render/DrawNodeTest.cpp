/*
 * Checks polygon triangulation as plain geometry, then draws nodes onto small canvases and
 * compares chosen pixels. The triangulation tests bring their own area and point-in-polygon
 * helpers, so the result is judged without relying on the code under test. In the drawing tests a
 * node is filled with shapes, visit() queues its commands with the renderer, and render() puts
 * them on the canvas, so pixels are read only after that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/TrianglesNode.h"
#include "tests/support/Canvas.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

using test::Canvas;
using test::expectPixels;
using test::kBlack;
using test::kBlue;
using test::kRed;

// Shoelace formula with a signed result: positive for counter-clockwise corners, negative for
// clockwise ones. The 4 × 4 square sums to 32 and gives 16.
float area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].cross(p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Even-odd test: each edge that crosses the ray from q towards larger x flips the answer.
// Comparing both ends with the same strict sign counts a shared corner once and skips horizontal
// edges, which keeps the division from hitting zero.
bool insidePolygon(Vec2 q, const std::vector<Vec2>& p) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].y > q.y) != (p[j].y > q.y) &&
        q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  }
  return in;
}

std::vector<Vec2> reversed(std::vector<Vec2> p) {
  return {p.rbegin(), p.rend()};
}

TEST(Triangulation, CoversSimplePolygonsExactly) {
  const std::vector<Vec2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const std::vector<Vec2> ell = {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}};
  const std::vector<Vec2> chevron = {{0, 0}, {3, 2}, {6, 0}, {3, 6}};
  const std::vector<Vec2> midEdgePoint = {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}};
  std::vector<Vec2> star;
  // Ten corners in steps of 36 degrees alternate between radius 5 and 2, which gives a star with
  // five points and five inward corners.
  for (int i = 0; i < 10; ++i) {
    float a = float(i) * 3.14159265f / 5, r = i % 2 ? 2.f : 5.f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  struct Case {
    const char* name;
    std::vector<Vec2> poly;
  };
  const Case cases[] = {
      {"square", square},   {"concave L", ell}, {"clockwise L", reversed(ell)},
      {"chevron", chevron}, {"star", star},     {"point in the middle of an edge", midEdgePoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> idx;
    ASSERT_TRUE(triangulatePolygon(c.poly.data(), int(c.poly.size()), idx));
    ASSERT_EQ(idx.size() % 3, 0u);
    // An upper bound, not an exact count: n corners need at most n - 2 triangles, and a point in
    // the middle of an edge may be left out.
    EXPECT_LE(idx.size() / 3, c.poly.size() - 2);
    float sum = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
      Vec2 a = c.poly[idx[t]], b = c.poly[idx[t + 1]], d = c.poly[idx[t + 2]];
      // Half the cross product of two edges is the signed area. It may not be negative even for
      // the clockwise L, so the output must be counter-clockwise whatever the input order.
      float ta = (b - a).cross(d - a) * 0.5f;
      EXPECT_GE(ta, 0) << "triangle " << t / 3 << " is turned the wrong way";
      sum += ta;
      // A flat triangle has its centroid on an edge, where the inside test could go either way.
      if (ta > 1e-4f) {
        EXPECT_TRUE(insidePolygon((a + b + d) / 3, c.poly)) << "triangle " << t / 3;
      }
    }
    // With no negative areas and the centroids inside, a matching sum rules out gaps and overlaps.
    // The L must add up to 6 × 2 + 2 × 4 = 20.
    EXPECT_NEAR(sum, std::fabs(area(c.poly)), 1e-3f);
  }
}

// Covers corners on one line, too few corners and a null array. The shared index list must still
// be empty after all three refusals.
TEST(Triangulation, RefusesPolygonsWithoutArea) {
  const Vec2 line[3] = {{0, 0}, {1, 1}, {2, 2}};
  const Vec2 two[2] = {{0, 0}, {1, 0}};
  std::vector<int> idx;
  EXPECT_FALSE(triangulatePolygon(line, 3, idx));
  EXPECT_FALSE(triangulatePolygon(two, 2, idx));
  EXPECT_FALSE(triangulatePolygon(nullptr, 4, idx));
  EXPECT_TRUE(idx.empty());
}

TEST(DrawNode, ShapesFillTheirPixels) {
  const Color4F red(1, 0, 0, 1), blue(0, 0, 1, 1);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below capture nothing and get both colours as
    // arguments. Shapes of a single colour ignore the other one.
    void (*draw)(DrawNode*, const Color4F&, const Color4F&);
    std::vector<test::PixelExpectation> expected;
  };
  const Case cases[] = {
      {"concave polygon with border",
       [](DrawNode* d, const Color4F& fill, const Color4F& border) {
         const Vec2 ell[6] = {{4, 4}, {36, 4}, {36, 14}, {14, 14}, {14, 36}, {4, 36}};
         d->drawPolygon(ell, 6, fill, 1, border);
       },
       {{8, 8, kRed},
        {30, 8, kRed},
        {8, 30, kRed},
        {25, 25, kBlack},
        {4, 20, kBlue},
        {20, 14, kBlue},
        {1, 1, kBlack}}},
      {"segment with round caps",
       [](DrawNode* d, const Color4F& c, const Color4F&) {
         // With radius 4 the round caps extend the segment to x = 6 and x = 34, so the pixels at 7
         // and 32 are filled and the one at 4 is not.
         d->drawSegment({10, 20}, {30, 20}, 4, c);
       },
       {{20, 20, kRed},
        {20, 22, kRed},
        {20, 25, kBlack},
        {7, 20, kRed},
        {32, 20, kRed},
        {4, 20, kBlack},
        {5, 24, kBlack}}},
      {"segment with square ends",
       [](DrawNode* d, const Color4F& c, const Color4F&) {
         // The last argument turns the caps off. The segment now ends at x = 10 and x = 30, which
         // leaves 8 and 32 black.
         d->drawSegment({10, 20}, {30, 20}, 4, c, false);
       },
       {{20, 22, kRed}, {8, 20, kBlack}, {32, 20, kBlack}}},
      {"dot",
       [](DrawNode* d, const Color4F& c, const Color4F&) {
         d->drawDot({20, 20}, 6, c);
       },
       {{20, 20, kRed}, {24, 20, kRed}, {20, 15, kRed}, {25, 25, kBlack}, {27, 20, kBlack}}},
      {"triangle and rect outline",
       [](DrawNode* d, const Color4F& c, const Color4F& b) {
         d->drawTriangle({0, 0}, {20, 0}, {0, 20}, c);
         // Half coordinates run through pixel centres, so the thin outline falls clearly on
         // columns and rows 25 and 35.
         d->drawRect({25.5f, 25.5f}, {35.5f, 35.5f}, b);
       },
       {{3, 3, kRed}, {15, 15, kBlack}, {25, 30, kBlue}, {30, 35, kBlue}, {30, 30, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(40, 40);
    DrawNode* d = DrawNode::create();
    c.draw(d, red, blue);
    d->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
    canvas.renderer()->render();
    expectPixels(canvas, c.expected);
  }
}

TEST(DrawNode, DrawsInNodeSpaceWithItsOpacityAndClears) {
  Canvas canvas(40, 40);
  DrawNode* d = DrawNode::create();
  d->drawSolidRect({0, 0}, {10, 10}, Color4F(1, 0, 0, 1));
  d->setPosition(20, 20);
  d->setOpacity(128);
  d->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
  canvas.renderer()->render();
  // The rect moves to 20..30 with the node, and opacity 128 turns full red over black into 0x80.
  expectPixels(canvas, {{25, 25, 0xff800000}, {5, 5, kBlack}});
  EXPECT_FALSE(d->getVertices().empty());
  d->clear();
  EXPECT_TRUE(d->getVertices().empty());
  // A cleared node must not queue even an empty command.
  d->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
  EXPECT_EQ(canvas.renderer()->getQueuedCommandCount(), 0u);
}

TEST(TrianglesNode, DrawsCornerColoursWithRepeatingTexture) {
  Canvas canvas(40, 10);
  // Red then blue.
  RefPtr<Texture2D> tex = test::makeTexture(16, 1, [](int x, int) { return x < 8 ? kRed : kBlue; });
  // Nearest sampling keeps the border between red and blue sharp, so no probe sees a mixture.
  tex->setAliasTexParameters();
  TrianglesNode* t = TrianglesNode::create();
  Color4B w{255, 255, 255, 255};
  std::vector<V2F_C4B_T2F> v = {{{0, 0}, w, {0, 1}},  {{40, 0}, w, {2, 1}}, {{0, 10}, w, {0, 0}},
                                {{0, 10}, w, {0, 0}}, {{40, 0}, w, {2, 1}}, {{40, 10}, w, {2, 0}},
                                {{0, 0}, w, {0, 0}}};  // stray corner: ignored
  t->setTriangles(v);
  EXPECT_EQ(t->getTriangleCount(), 2u);
  // The texture coordinate u runs to 2, so repeating is requested along with the texture.
  t->setTexture(tex.get(), true);
  EXPECT_TRUE(tex->isRepeatS());
  EXPECT_TRUE(tex->isRepeatT());
  // Node colour and opacity leave the corner colours alone.
  t->setOpacity(0);
  t->setColor({0, 0, 0});
  t->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
  canvas.renderer()->render();
  // Two repeats over 40 px make each colour band 10 px wide, and the probes sit in the band
  // centres.
  expectPixels(canvas, {{5, 5, kRed}, {15, 5, kBlue}, {25, 5, kRed}, {35, 5, kBlue}});
}

}  // namespace
}  // namespace cf

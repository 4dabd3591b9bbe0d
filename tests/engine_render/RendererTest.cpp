/*
 * Queues triangles in a renderer, renders them into a small offscreen canvas, and checks the
 * resulting pixels together with the renderer's counters. The quad helper builds vertices and add
 * queues them with default state; nothing is expected on the canvas until render() runs, which
 * sorts, batches, tiles and draws what was queued. Clip rectangles, by contrast, must be set while
 * commands are being queued. Many tests loop over a table of cases, and pixel positions count from
 * the bottom-left, while the v coordinate of textures grows downward.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TrianglesNode.h"
#include "tests/support/Canvas.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

using test::Canvas;
using test::expectPixels;

// An axis-aligned quad as two triangles (6 vertices, no indices).
std::vector<V2F_C4B_T2F> quad(Rect r, Color4B c, Rect uv = Rect(0, 0, 1, 1)) {
  float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
  float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
  // v grows downward in the image: the quad's top edge takes v0.
  V2F_C4B_T2F bl{{x0, y0}, c, {u0, v1}}, br{{x1, y0}, c, {u1, v1}}, tl{{x0, y1}, c, {u0, v0}},
      tr{{x1, y1}, c, {u1, v0}};
  // Both triangles share the diagonal from bottom-right to top-left, so together they cover the
  // rectangle without overlapping, which matters once the colour is translucent.
  return {bl, br, tl, tr, tl, br};
}

// Passing no indices makes each run of three vertices a triangle. The transform is the identity,
// so vertex positions are already world points, and z is the global order used when the queue is
// sorted.
void add(Renderer& r, const std::vector<V2F_C4B_T2F>& v, Texture2D* tex = nullptr,
         const BlendFunc& b = BlendFunc::ALPHA_NON_PREMULTIPLIED, float z = 0) {
  r.addTriangles(tex, v.data(), v.size(), nullptr, 0, b, AffineTransform::IDENTITY(), z);
}

TEST(Renderer, BlendFunctionsMapToSdlModes) {
  struct Case {
    const char* name;
    Color4B over;
    BlendFunc blend;
    uint32_t expected;
  };
  // The expected values follow from opaque red underneath. Half green at alpha 128 gives green 128
  // (0x80) and leaves red at 255 * 127 / 255 = 127 (0x7f). Additive keeps red at 255 and adds
  // green 128. Disabled blending copies the source with its alpha, hence 0x80 in the top byte.
  // Multiply scales red by 128 / 255 to 128, and green stays 0 because the destination has none.
  const Case cases[] = {
      {"opaque", {0, 0, 255, 255}, BlendFunc::ALPHA_NON_PREMULTIPLIED, 0xff0000ff},
      {"half green over red", {0, 255, 0, 128}, BlendFunc::ALPHA_NON_PREMULTIPLIED, 0xff7f8000},
      {"premultiplied blends like straight",
       {0, 255, 0, 128},
       BlendFunc::ALPHA_PREMULTIPLIED,
       0xff7f8000},
      {"additive", {0, 255, 0, 128}, BlendFunc::ADDITIVE, 0xffff8000},
      {"disabled copies", {0, 255, 0, 128}, BlendFunc::DISABLE, 0x8000ff00},
      {"multiply", {128, 255, 255, 255}, {blend::DST_COLOR, blend::ZERO}, 0xff800000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(8, 8);
    // The red base must be queued first: both quads have z 0, so arrival order decides which one
    // is blended over the other.
    add(*canvas.renderer(), quad({0, 0, 8, 8}, {255, 0, 0, 255}));
    add(*canvas.renderer(), quad({0, 0, 8, 8}, c.over), nullptr, c.blend);
    canvas.renderer()->render();
    expectPixels(canvas, {{4, 4, c.expected}});
  }
}

TEST(Renderer, ViewTransformAndNodeTransformPlaceVertices) {
  Canvas canvas(40, 40);
  // Two pixels per point; the node sits at (5, 5) points.
  canvas.renderer()->setViewTransform(AffineTransform{2, 0, 0, -2, 0, 40});
  // The quad spans points 5 to 10 after the node transform, which is pixels 10 to 20 at two pixels
  // per point. Pixels 10 and 19 are inside, while 9 and 20 are just outside, so an error of one
  // pixel at either edge shows up.
  auto v = quad({0, 0, 5, 5}, {255, 0, 0, 255});
  canvas.renderer()->addTriangles(nullptr, v.data(), v.size(), nullptr, 0,
                                  BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                  AffineTransform::translation(5, 5), 0);
  canvas.renderer()->render();
  expectPixels(canvas, {{9, 9, test::kBlack},
                        {10, 10, test::kRed},
                        {19, 19, test::kRed},
                        {20, 20, test::kBlack},
                        {25, 15, test::kBlack}});
}

TEST(Renderer, IndexedTrianglesAndBadInput) {
  Canvas canvas(8, 8);
  V2F_C4B_T2F v[4] = {{{0, 0}, {0, 0, 255, 255}, {}},
                      {{8, 0}, {0, 0, 255, 255}, {}},
                      {{0, 8}, {0, 0, 255, 255}, {}},
                      {{8, 8}, {0, 0, 255, 255}, {}}};
  const uint16_t good[6] = {0, 1, 2, 3, 2, 1};
  // Index 7 lies past the four vertices. One bad index makes the renderer refuse the whole
  // command, so the queue count stays 0.
  const uint16_t bad[3] = {0, 1, 7};
  canvas.renderer()->addTriangles(nullptr, v, 4, bad, 3, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                  AffineTransform::IDENTITY(), 0);
  EXPECT_EQ(canvas.renderer()->getQueuedCommandCount(), 0u);
  // The NaN goes into a copy, because v is still needed intact for the valid call below.
  V2F_C4B_T2F broken[4] = {v[0], v[1], v[2], v[3]};
  broken[3].vertices.x = std::nanf("");
  canvas.renderer()->addTriangles(nullptr, broken, 4, good, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                  AffineTransform::IDENTITY(), 0);
  EXPECT_EQ(canvas.renderer()->getQueuedCommandCount(), 0u);
  // The valid call comes last to show that refused input leaves the renderer usable. The two
  // probed corners lie in different triangles, so both must have been drawn.
  canvas.renderer()->addTriangles(nullptr, v, 4, good, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                  AffineTransform::IDENTITY(), 0);
  canvas.renderer()->render();
  EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 2u);
  expectPixels(canvas, {{0, 0, test::kBlue}, {7, 7, test::kBlue}});
}

TEST(Renderer, DrawOrderFollowsLocalThenGlobalZ) {
  struct Case {
    const char* name;
    int redLocal, blueLocal;
    float redGlobal, blueGlobal;
    uint32_t onTop;
  };
  // The node drawn later ends up on top. In "global z beats local z" blue has the higher local
  // order, 5 against 0, but red's global 1 against 0 still draws it last. A global z of -1 sends
  // blue to the front of the queue, so red covers it.
  const Case cases[] = {
      {"arrival order", 0, 0, 0, 0, test::kBlue},
      {"local z", 1, 0, 0, 0, test::kRed},
      {"global z beats local z", 0, 5, 1, 0, test::kRed},
      {"negative global z goes first", 0, 0, 0, -1, test::kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(8, 8);
    RefPtr<Node> root = Node::create();
    TrianglesNode* red = TrianglesNode::create();
    red->setTriangles(quad({0, 0, 8, 8}, {255, 0, 0, 255}));
    red->setGlobalZOrder(c.redGlobal);
    TrianglesNode* blue = TrianglesNode::create();
    blue->setTriangles(quad({0, 0, 8, 8}, {0, 0, 255, 255}));
    blue->setGlobalZOrder(c.blueGlobal);
    root->addChild(red, c.redLocal);
    root->addChild(blue, c.blueLocal);
    // Visiting the tree only collects the commands; render() then sorts and draws them.
    root->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
    canvas.renderer()->render();
    expectPixels(canvas, {{4, 4, c.onTop}});
  }
}

TEST(Renderer, CustomCommandsRunInTheirPlace) {
  Canvas canvas(8, 8);
  std::vector<int> ran;
  // The quad is queued before the custom command but has z 1 against 0, so sorting must run the
  // callback first. If arrival order won, the blue fill would cover the red quad.
  add(*canvas.renderer(), quad({0, 0, 8, 8}, {255, 0, 0, 255}), nullptr,
      BlendFunc::ALPHA_NON_PREMULTIPLIED, 1);
  // The callback runs during render(), so the vector it captures by reference has to live until
  // then. A null rectangle fills the whole target.
  canvas.renderer()->addCustomCommand(0, [&](SDL_Renderer* sdl) {
    ran.push_back(1);
    SDL_SetRenderDrawColor(sdl, 0, 0, 255, 255);
    SDL_RenderFillRect(sdl, nullptr);
  });
  canvas.renderer()->render();
  EXPECT_EQ(ran.size(), 1u);
  expectPixels(canvas, {{4, 4, test::kRed}});  // the quad at z 1 came after
}

TEST(Renderer, BatchesConsecutiveCommandsWithTheSameState) {
  Canvas canvas(8, 8);
  // The steps below hold raw pointers, so these references keep both textures alive for the whole
  // loop.
  RefPtr<Texture2D> a = test::makeTexture(2, 2, [](int, int) { return test::kWhite; });
  RefPtr<Texture2D> b = test::makeTexture(2, 2, [](int, int) { return test::kWhite; });
  auto q = quad({0, 0, 4, 4}, {255, 255, 255, 255});
  struct Step {
    Texture2D* tex;
    BlendFunc blend;
    float z;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    unsigned drawCalls;
  };
  const BlendFunc alpha = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  // Only neighbours in the sorted queue can share a draw call. With a, b, a all at z 0 the order
  // stays as queued and needs 3 calls; moving b to z 1 sorts the queue to a, a, b and needs 2.
  const Case cases[] = {
      {"one texture", {{a.get(), alpha, 0}, {a.get(), alpha, 0}, {a.get(), alpha, 0}}, 1},
      {"interleaved textures", {{a.get(), alpha, 0}, {b.get(), alpha, 0}, {a.get(), alpha, 0}}, 3},
      {"sorting brings equal textures together",
       {{a.get(), alpha, 0}, {b.get(), alpha, 1}, {a.get(), alpha, 0}},
       2},
      {"blend change splits", {{a.get(), alpha, 0}, {a.get(), BlendFunc::ADDITIVE, 0}}, 2},
      {"untextured with textured", {{nullptr, alpha, 0}, {a.get(), alpha, 0}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One canvas serves all the cases, so the counts hold only if render() empties the queue and
    // its counters start afresh for each frame.
    for (const Step& s : c.steps) add(*canvas.renderer(), q, s.tex, s.blend, s.z);
    canvas.renderer()->render();
    EXPECT_EQ(canvas.renderer()->getDrawCalls(), c.drawCalls);
    // Batching changes the number of draw calls but not of triangles: three quads in one call
    // still count as 6.
    EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 2 * c.steps.size());
    EXPECT_EQ(canvas.renderer()->getQueuedCommandCount(), 0u);
  }
}

TEST(Renderer, RepeatingTextureTilesCoordinatesBeyondOne) {
  // Left half red, right half blue; the top half also has some green so
  // that the vertical direction shows too.
  auto pixel = [](int x, int y) -> uint32_t {
    // The green bits are merged into the colour for the upper eight rows, so Rt and Bt below are
    // the upper halves of R and B.
    return (x < 8 ? 0xffff0000u : 0xff0000ffu) | (y < 8 ? 0x00008000u : 0u);
  };
  const uint32_t R = test::kRed, B = test::kBlue, Rt = 0xffff8000, Bt = 0xff0080ff;
  struct Case {
    const char* name;
    bool repeat;
    Rect uv;  // over the 40 × 20 quad
    std::vector<test::PixelExpectation> expected;
  };
  // Positions follow from the tile size. With u from 0 to 2 over 40 pixels a tile is 20 wide, so x
  // = 5 falls in its red half and x = 15 in its blue half. Starting at u = 0.5, x = 5 has u = 0.5
  // + 5 / 20 = 0.75, which is blue. Without repeat, everything past u = 1 takes the last column,
  // so x = 25 is blue rather than red.
  const Case cases[] = {
      {"u 0..2 draws the texture twice",
       true,
       {0, 0, 2, 1},
       {{5, 5, R}, {15, 5, B}, {25, 5, R}, {35, 5, B}, {5, 15, Rt}, {35, 15, Bt}}},
      {"u 0..4 four times",
       true,
       {0, 0, 4, 1},
       {{2, 5, R}, {7, 5, B}, {12, 5, R}, {17, 5, B}, {32, 5, R}, {37, 5, B}}},
      {"negative u -1..1", true, {-1, 0, 2, 1}, {{5, 5, R}, {15, 5, B}, {25, 5, R}, {35, 5, B}}},
      {"offset u 0.5..2.5", true, {0.5f, 0, 2, 1}, {{5, 5, B}, {15, 5, R}, {25, 5, B}, {35, 5, R}}},
      {"u and v 0..2",
       true,
       {0, 0, 2, 2},
       {{5, 2, R}, {5, 7, Rt}, {5, 12, R}, {5, 17, Rt}, {35, 2, B}, {35, 17, Bt}}},
      {"edge texel beyond one without repeat",
       false,
       {0, 0, 2, 1},
       {{5, 5, R}, {15, 5, B}, {25, 5, B}, {35, 5, B}, {35, 15, Bt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(40, 20);
    RefPtr<Texture2D> tex = test::makeTexture(16, 16, pixel);
    tex->setRepeat(c.repeat);
    tex->setAliasTexParameters();
    add(*canvas.renderer(), quad({0, 0, 40, 20}, {255, 255, 255, 255}, c.uv), tex.get());
    canvas.renderer()->render();
    expectPixels(canvas, c.expected, 3);
  }
}

TEST(Renderer, UntexturedCoordinatesDoNotSpoilTexturedTrianglesOfTheFrame) {
  // A rope's strip carries texture coordinates past 1 even when it is drawn
  // without a texture; SDL checks the coordinates of every vertex it is
  // given, so they must not keep the textured triangles of the frame away.
  Canvas canvas(40, 20);
  RefPtr<Texture2D> blue = test::makeTexture(4, 4, [](int, int) { return test::kBlue; });
  // These coordinates run from 0 to 3 in u and from -1 to 1.5 in v, outside the 0 to 1 range on
  // both sides. They have no effect on the red quad, which has no texture.
  add(*canvas.renderer(), quad({0, 0, 20, 20}, {255, 0, 0, 255}, {0, -1, 3, 2.5f}));
  add(*canvas.renderer(), quad({20, 0, 20, 20}, {255, 255, 255, 255}), blue.get());
  canvas.renderer()->render();
  expectPixels(canvas, {{10, 10, test::kRed}, {30, 10, test::kBlue}});
}

TEST(Renderer, TiledPiecesInterpolateCornerColours) {
  Canvas canvas(60, 10);
  // A single white texel adds no pattern of its own, so each pixel shows just the interpolated
  // vertex colour.
  RefPtr<Texture2D> white = test::makeTexture(1, 1, [](int, int) { return test::kWhite; });
  white->setRepeat(true);
  // Red on the left edge fading to blue on the right, across three cells.
  Color4B l{255, 0, 0, 255}, r{0, 0, 255, 255};
  // Vertices created by a cut need colours interpolated along the whole quad. The cut at u = 1 is
  // at x = 20, a third of the way, so its colour is about red 170 and blue 85; restarting the fade
  // in each cell would give wrong colours at x = 30.
  std::vector<V2F_C4B_T2F> v = {{{0, 0}, l, {0, 1}},  {{60, 0}, r, {3, 1}}, {{0, 10}, l, {0, 0}},
                                {{0, 10}, l, {0, 0}}, {{60, 0}, r, {3, 1}}, {{60, 10}, r, {3, 0}}};
  add(*canvas.renderer(), v, white.get());
  canvas.renderer()->render();
  // An uncut quad is 2 triangles, and three cells need at least 2 each. It is a lower bound
  // because cutting a triangle can leave more pieces.
  EXPECT_GE(canvas.renderer()->getDrawnTriangles(), 6u);  // cut at u = 1 and u = 2
  expectPixels(canvas, {{1, 5, 0xfffa0005}, {30, 5, 0xff7f0080}, {58, 5, 0xff0400fb}}, 6);
}

TEST(Renderer, TextureCoordinatesFarBeyondTheTextureStayBounded) {
  // A damaged document can put 1e30 into a repeating texture's coordinates;
  // cutting it into cells must neither overflow nor make millions of pieces.
  const Rect uvs[] = {{1e30f, 0, 1, 1}, {-1e30f, 0, 2e30f, 1}, {0, 0, 3e9f, 1}};
  for (const Rect& uv : uvs) {
    SCOPED_TRACE(uv.origin.x);
    Canvas canvas(40, 20);
    RefPtr<Texture2D> white = test::makeTexture(4, 4, [](int, int) { return test::kWhite; });
    white->setRepeat(true);
    add(*canvas.renderer(), quad({0, 0, 40, 20}, {255, 255, 255, 255}, uv), white.get());
    canvas.renderer()->render();
    // The limit is 1024 triangles for the quad. Only the amount of work is checked here, not the
    // picture.
    EXPECT_LE(canvas.renderer()->getDrawnTriangles(), 2u * 2u * 256u);
  }
}

TEST(Renderer, ClipRectsNestAndApplyToCommandsQueuedInside) {
  Canvas canvas(40, 40);
  Renderer& r = *canvas.renderer();
  r.pushClipRect(Rect(0, 0, 20, 40));
  r.pushClipRect(Rect(10, 10, 30, 10));  // → x 10..20, y 10..20
  // A command keeps the clip that was active when it was queued. render() runs after both clips
  // are popped, so reading the clip only at drawing time would leave this quad uncut.
  add(r, quad({0, 0, 40, 40}, {255, 0, 0, 255}));
  r.popClipRect();
  // Popping the inner rectangle must restore the outer one, not remove clipping: x = 5 is blue
  // while x = 25 stays black.
  add(r, quad({0, 30, 40, 10}, {0, 0, 255, 255}));  // only x < 20
  r.popClipRect();
  add(r, quad({0, 0, 40, 5}, {0, 255, 0, 255}));  // unclipped
  r.render();
  expectPixels(canvas, {{15, 15, test::kRed},
                        {5, 15, test::kBlack},
                        {25, 15, test::kBlack},
                        {15, 25, test::kBlack},
                        {5, 35, test::kBlue},
                        {25, 35, test::kBlack},
                        {35, 2, test::kGreen}});
}

TEST(Renderer, ScreenshotWritesTheTargetAsPng) {
  Canvas canvas(16, 8);
  // Only the left half is painted, so the saved file must show both the drawn green and the black
  // background.
  add(*canvas.renderer(), quad({0, 0, 8, 8}, {0, 255, 0, 255}));
  canvas.renderer()->render();
  std::string path = std::string(CF_TEST_BINARY_DIR) + "/render_screenshot_test.png";
  ASSERT_TRUE(canvas.renderer()->saveScreenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // The loaded image may use another pixel layout, so it is converted before its pixels are
  // compared as ARGB values.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_EQ(argb->w, 16);
  auto px = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * argb->w + x]; };
  EXPECT_EQ(px(2, 2), test::kGreen);
  EXPECT_EQ(px(12, 2), test::kBlack);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  std::remove(path.c_str());
  // A path that cannot be written must be reported by returning false.
  EXPECT_FALSE(canvas.renderer()->saveScreenshot("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace cf

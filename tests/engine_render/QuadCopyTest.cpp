// Quads drawn as copies: which ones qualify, that they look like the
// triangles they replace, and that invisible ones are not drawn at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/Canvas.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

using test::Canvas;

constexpr int kSize = 32;

// Every texel its own colour, so that a texel off by one shows.
uint32_t texelPixel(int x, int y) {
  // The factors fit the 8 × 8 textures used here: the largest channel value is 7 × 16 = 112, so no
  // channel spills into its neighbour. Texel (3, 2) gets red 48, green 32 and blue 40.
  return 0xff000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | uint32_t((x + y) * 8);
}

uint32_t translucentTexelPixel(int x, int y) {
  // Replaces the alpha byte with one of eight values from 32 to 200, so no texel is fully clear or
  // fully opaque. Texel (3, 2) gets 32 + 24 × 7 = 200.
  return (texelPixel(x, y) & 0xffffffu) | uint32_t(32 + 24 * ((x + 2 * y) % 8)) << 24;
}

// Stripes behind the quad, so that blending shows.
uint32_t backdropPixel(int x, int y) {
  return (x + y) % 4 < 2 ? 0xff4080c0u : 0xffc08040u;
}

struct Quad {
  Rect rect;                   // node space
  Rect uv = Rect(0, 0, 1, 1);  // v down
  Color4B color{255, 255, 255, 255};
  // Colour of the fourth corner alone. A tinted quad of one colour has to set both fields, because
  // this one stays white by default.
  Color4B topRight{255, 255, 255, 255};
};

// Fills the corners in the order bottom-left, bottom-right, top-left, top-right, which the index
// list in draw() relies on. Positions run upwards and v runs down, so the bottom corners take the
// larger v.
void corners(const Quad& q, V2F_C4B_T2F (&v)[4]) {
  float x0 = q.rect.getMinX(), x1 = q.rect.getMaxX(), y0 = q.rect.getMinY(), y1 = q.rect.getMaxY();
  // Origin and size as they are: a negative width mirrors.
  float u0 = q.uv.origin.x, u1 = u0 + q.uv.size.width;
  float v0 = q.uv.origin.y, v1 = v0 + q.uv.size.height;
  v[0] = {{x0, y0}, q.color, {u0, v1}};
  v[1] = {{x1, y0}, q.color, {u1, v1}};
  v[2] = {{x0, y1}, q.color, {u0, v0}};
  v[3] = {{x1, y1}, q.topRight, {u1, v0}};
}

// The cases fill this by position, so reordering the fields would silently change their meaning.
// Writing {} for the blend picks BlendFunc's own default, not the one given here.
struct Drawing {
  Quad quad;
  AffineTransform transform;
  BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  bool nearest = true;
  bool repeat = false;
  bool translucent = false;  // texels of many alphas
};

// Draws the quad over the backdrop, as a quad or as two triangles.
void draw(Canvas& canvas, const Drawing& d, bool asQuad) {
  RefPtr<Texture2D> backdrop = test::makeTexture(kSize, kSize, backdropPixel);
  // Two counter-clockwise triangles that share the diagonal between corners 1 and 2.
  static constexpr uint16_t kIndices[6] = {0, 1, 2, 3, 2, 1};
  V2F_C4B_T2F under[4];
  corners(Quad{Rect(0, 0, kSize, kSize)}, under);
  // The backdrop is drawn as triangles in both modes, so getCopiedQuads() counts only the quad
  // under test.
  canvas.renderer()->addTriangles(backdrop.get(), under, 4, kIndices, 6,
                                  BlendFunc::ALPHA_NON_PREMULTIPLIED, AffineTransform::IDENTITY(),
                                  0);
  RefPtr<Texture2D> tex =
      test::makeTexture(8, 8, d.translucent ? translucentTexelPixel : texelPixel);
  if (d.nearest) tex->setAliasTexParameters();
  tex->setRepeat(d.repeat);
  V2F_C4B_T2F v[4];
  corners(d.quad, v);
  if (asQuad) {
    canvas.renderer()->addQuad(tex.get(), v, d.blend, d.transform, 1);
  } else {
    canvas.renderer()->addTriangles(tex.get(), v, 4, kIndices, 6, d.blend, d.transform, 1);
  }
  // Rendering happens here, while the two local references still hold the textures that the queued
  // commands use.
  canvas.renderer()->render();
}

int differingPixels(const Canvas& a, const Canvas& b, int tolerance) {
  int n = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (!test::nearColor(a.at(x, y), b.at(x, y), tolerance)) ++n;
  return n;
}

TEST(QuadCopy, CopiesLookLikeTheTrianglesTheyReplace) {
  struct Case {
    const char* name;
    Drawing drawing;
    // Zero demands identical pixels; a case has to ask for any slack itself.
    int tolerance = 0;
  };
  const AffineTransform at = AffineTransform::translation(5, 7);
  // "rect of the texture" reads u from 0.25 to 0.75 and v from 0.5 to 0.75 of 8 texels, which is
  // columns 2 to 5 and rows 4 to 5, drawn at one texel per pixel. The cases off the pixel grid pin
  // down how a copy rounds its edges: it must claim the same pixels as the triangles would.
  const Case cases[] = {
      {"texel for pixel", {{Rect(0, 0, 8, 8)}, at}},
      // SDL's blitter for texels of their own alpha divides by 256, not 255.
      {"translucent texels", {{Rect(0, 0, 8, 8)}, at, {}, true, false, true}, 2},
      {"twice the size", {{Rect(0, 0, 8, 8)}, AffineTransform{2, 0, 0, 2, 3, 4}}},
      {"rect of the texture", {{Rect(0, 0, 4, 2), Rect(0.25f, 0.5f, 0.5f, 0.25f)}, at}},
      {"tinted and half transparent",
       {{Rect(0, 0, 8, 8), Rect(0, 0, 1, 1), {255, 128, 0, 128}, {255, 128, 0, 128}}, at}},
      {"additive", {{Rect(0, 0, 8, 8)}, at, BlendFunc::ADDITIVE}},
      {"multiply", {{Rect(0, 0, 8, 8)}, at, {blend::DST_COLOR, blend::ZERO}}},
      {"blending off", {{Rect(0, 0, 8, 8)}, at, BlendFunc::DISABLE}},
      {"half off the canvas", {{Rect(0, 0, 8, 8)}, AffineTransform::translation(-4, 28)}},
      {"between pixels", {{Rect(0, 0, 8, 8)}, AffineTransform::translation(5.3f, 6.6f)}},
      {"on half pixels", {{Rect(0, 0, 8, 8)}, AffineTransform::translation(5.5f, 6.5f)}},
      {"past half pixels", {{Rect(0, 0, 8, 8)}, AffineTransform::translation(5.75f, 6.25f)}},
      {"left of and below the origin",
       {{Rect(0, 0, 8, 8)}, AffineTransform::translation(-5.5f, -6.5f)}},
      {"twice the size between pixels",
       {{Rect(0, 0, 8, 8)}, AffineTransform{2, 0, 0, 2, 3.6f, 4.4f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas triangles(kSize, kSize), copied(kSize, kSize);
    draw(triangles, c.drawing, false);
    draw(copied, c.drawing, true);
    // Without these counts the test could pass by comparing triangles with triangles.
    EXPECT_EQ(copied.renderer()->getCopiedQuads(), 1u);
    EXPECT_EQ(triangles.renderer()->getCopiedQuads(), 0u);
    int wrong = differingPixels(triangles, copied, c.tolerance);
    EXPECT_EQ(wrong, 0);
    // The pictures are saved only when they differ, one for each way of drawing.
    if (wrong) {
      triangles.savePng(std::string("QuadCopy_triangles_") + c.name);
      copied.savePng(std::string("QuadCopy_copied_") + c.name);
    }
  }
}

TEST(QuadCopy, OtherQuadsAreDrawnAsTriangles) {
  struct Case {
    const char* name;
    Drawing drawing;
  };
  const AffineTransform at = AffineTransform::translation(5, 7);
  const Rect r(0, 0, 8, 8);
  const Color4B white{255, 255, 255, 255}, red{255, 0, 0, 255};
  // Each case breaks a condition for a straight copy. A u of 0.1 starts at texel 0.8, between two
  // texels, and the quad stretched by 3 reaches from 10 to 34 on a canvas of 32.
  const Case cases[] = {
      {"turned", {{r}, AffineTransform::translation(12, 12) * AffineTransform::rotation(0.3f)}},
      {"mirrored by the transform", {{r}, AffineTransform{-1, 0, 0, 1, 20, 7}}},
      {"mirrored texture", {{r, Rect(1, 0, -1, 1)}, at}},
      {"between texels", {{r, Rect(0.1f, 0, 0.5f, 1)}, at}},
      {"corners of different colours", {{r, Rect(0, 0, 1, 1), white, red}, at}},
      {"repeating beyond the texture", {{r, Rect(0, 0, 2, 1)}, at, {}, true, true}},
      {"stretched past the canvas", {{r}, AffineTransform{3, 0, 0, 3, 10, 10}}},
      {"coordinates of a damaged document", {{r, Rect(1e30f, 0, 1e30f, 1)}, at}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(kSize, kSize);
    draw(canvas, c.drawing, true);
    EXPECT_EQ(canvas.renderer()->getCopiedQuads(), 0u);
    // The backdrop gives two triangles and the quad at least two more, since it may be split into
    // smaller pieces.
    EXPECT_GE(canvas.renderer()->getDrawnTriangles(), 4u);  // backdrop and quad
  }
}

TEST(QuadCopy, StretchedCopyStaysInsideTheClipRect) {
  // A stretched copy that the clip rect cuts is drawn as triangles; the
  // clip holds either way.
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut);
    Canvas canvas(kSize, kSize);
    RefPtr<Texture2D> white = test::makeTexture(4, 4, [](int, int) { return test::kWhite; });
    V2F_C4B_T2F v[4];
    // Scaled by 4 and moved by 4, this quad covers 4 to 20 on both axes. The narrow clip rect ends
    // at x = 10, between the probes at 9 and 12.
    corners(Quad{Rect(0, 0, 4, 4)}, v);
    canvas.renderer()->pushClipRect(cut ? Rect(0, 0, 10, 32) : Rect(0, 0, 32, 32));
    canvas.renderer()->addQuad(white.get(), v, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                               AffineTransform{4, 0, 0, 4, 4, 4}, 0);
    // The clip rect is popped before render(), so the queued quad must carry the clip that was
    // active when it was added.
    canvas.renderer()->popClipRect();
    canvas.renderer()->render();
    EXPECT_EQ(canvas.renderer()->getCopiedQuads(), cut ? 0u : 1u);
    test::expectPixels(canvas, {{5, 5, test::kWhite},
                                {9, 19, test::kWhite},
                                {12, 12, cut ? test::kBlack : test::kWhite},
                                {19, 19, cut ? test::kBlack : test::kWhite},
                                {21, 21, test::kBlack}});
  }
}

TEST(QuadCopy, ClearQuadsAndTrianglesAreDroppedUnlessTheBlendWritesThem) {
  struct Case {
    const char* name;
    BlendFunc blend;
    bool drawn;
    uint32_t after;  // over opaque black
  };
  const Case cases[] = {
      {"blend", BlendFunc::ALPHA_NON_PREMULTIPLIED, false, test::kBlack},
      {"additive", BlendFunc::ADDITIVE, false, test::kBlack},
      {"blending off writes the clear pixels", BlendFunc::DISABLE, true, 0x00ffffffu},
  };
  // White with zero alpha: blending or adding it changes nothing, but with blending off the colour
  // is written as it is, alpha included.
  const Color4B clear{255, 255, 255, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool textured : {true, false}) {
      SCOPED_TRACE(textured);
      Canvas canvas(8, 8);
      RefPtr<Texture2D> white = test::makeTexture(8, 8, [](int, int) { return test::kWhite; });
      V2F_C4B_T2F v[4];
      corners(Quad{Rect(0, 0, 8, 8), Rect(0, 0, 1, 1), clear, clear}, v);
      if (textured) {
        canvas.renderer()->addQuad(white.get(), v, c.blend, AffineTransform::IDENTITY(), 0);
      } else {
        // Null indices take the vertices in order. Corners 0 to 2 and then 1 to 3 cover the square
        // in two separate calls, which is why two commands are expected when they are drawn.
        canvas.renderer()->addTriangles(nullptr, v, 3, nullptr, 0, c.blend,
                                        AffineTransform::IDENTITY(), 0);
        canvas.renderer()->addTriangles(nullptr, v + 1, 3, nullptr, 0, c.blend,
                                        AffineTransform::IDENTITY(), 0);
      }
      EXPECT_EQ(canvas.renderer()->getQueuedCommandCount(), c.drawn ? (textured ? 1u : 2u) : 0u);
      canvas.renderer()->render();
      // One probe lies in each of the two triangles, on either side of the diagonal, and no colour
      // tolerance is allowed.
      test::expectPixels(canvas, {{2, 2, c.after}, {6, 6, c.after}}, 0);
    }
  }
}

}  // namespace
}  // namespace cf

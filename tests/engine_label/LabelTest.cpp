/*
 * Checks how a text label measures, wraps, aligns, caches and draws its text, using one real bold
 * font. Some tests only read the content size, line count or texture of a label; the later ones
 * draw it on a small canvas and look for pixels by colour. inkColumns scans a label's own texture,
 * while inkBox and inkCount scan the canvas with a colour predicate such as isRed. The drawing
 * tests first measure the plain text, then switch on an effect, draw again and compare with that
 * first measurement, so the baseline has to be taken before the effect is enabled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "tests/support/Canvas.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/ScopedContentScale.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Columns [first, last] where the texture has any coverage in rows [y0, y1).
std::pair<int, int> inkColumns(Texture2D* tex, int y0, int y1) {
  // The pixels are read as 32-bit values with alpha in the top byte, and rows are stepped by pitch
  // in bytes. When no pixel is more than half covered the result is {width, -1}, so callers must
  // check that last >= first before using it.
  SDL_Surface* s = tex->getSurface();
  int first = s->w, last = -1;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) > 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  }
  return {first, last};
}

TEST(Label, ContentSizeFollowsTextAndFontSize) {
  // A false widerExpected makes no claim about width, but a false tallerExpected demands exactly
  // equal heights: "AAAA" must be as tall as "A" at the same size.
  struct Case {
    std::string smallText;
    float smallSize;
    std::string bigText;
    float bigSize;
    bool widerExpected, tallerExpected;
  } cases[] = {
      {"A", 22, "AAAA", 22, true, false},
      {"Hello", 18, "Hello", 40, true, true},
      {"Hello", 40, "Hello", 100, true, true},
      {"Hello", 28, "Hello\nWorld", 28, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bigText + " @" + std::to_string(c.bigSize));
    Label* a = Label::createWithTTF(c.smallText, kFont, c.smallSize);
    Label* b = Label::createWithTTF(c.bigText, kFont, c.bigSize);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->hasFont());
    Size sa = a->getContentSize(), sb = b->getContentSize();
    EXPECT_GT(sa.width, 0);
    EXPECT_GT(sa.height, 0);
    if (c.widerExpected) {
      EXPECT_GT(sb.width, sa.width);
    }
    if (c.tallerExpected) {
      // The factor 1.5 leaves room for rounding and line spacing: 18 to 40 scales the size by
      // about 2.2, 40 to 100 by 2.5, and a second line should come close to doubling the height.
      EXPECT_GT(sb.height, sa.height * 1.5f);
    } else {
      EXPECT_EQ(sb.height, sa.height);
    }
  }
}

TEST(Label, DenseScreensGetSharperTextOfTheSameSize) {
  Label* normal = Label::createWithTTF("Hello", kFont, 28);
  Label* dense = nullptr;
  {
    // Only the second label is created inside this scope. The content size in points must stay
    // about the same while the texture holds two pixels for each point, so a width of 80 points
    // needs about 160 pixels.
    test::ScopedContentScale twoPixelsAPoint(2);
    dense = Label::createWithTTF("Hello", kFont, 28);
  }
  ASSERT_TRUE(normal && dense && dense->getTexture());
  EXPECT_NEAR(dense->getContentSize().width, normal->getContentSize().width, 2);
  EXPECT_NEAR(dense->getContentSize().height, normal->getContentSize().height, 2);
  EXPECT_NEAR(dense->getTexture()->getPixelsWide(), 2 * dense->getContentSize().width, 1);
  EXPECT_NEAR(dense->getTexture()->getPixelsHigh(), 2 * dense->getContentSize().height, 1);
}

TEST(Label, WrapsAtMaxLineWidthAndDimensions) {
  Label* one = Label::createWithTTF("one two three four five", kFont, 22);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->getStringNumLines(), 1);
  const float fullWidth = one->getContentSize().width;

  // Half the measured one-line width is used as the limit, so the text has to break whatever the
  // font's exact metrics are.
  Label* wrapped = Label::createWithTTF(TTFConfig(kFont, 22), "one two three four five",
                                        TextHAlignment::LEFT, fullWidth / 2);
  EXPECT_GE(wrapped->getStringNumLines(), 2);
  EXPECT_LE(wrapped->getContentSize().width, fullWidth / 2);

  // A single word wider than the limit is broken between letters.
  wrapped->setString("WWWWWWWWWWWWWWWWWWWW");
  EXPECT_GE(wrapped->getStringNumLines(), 2);
  EXPECT_LE(wrapped->getContentSize().width, fullWidth / 2);

  // A fixed box is the content size whatever the text.
  wrapped->setDimensions(300, 120);
  EXPECT_EQ(wrapped->getContentSize(), Size(300, 120));
  // Empty text must not collapse the box once fixed dimensions are set.
  wrapped->setString("");
  EXPECT_EQ(wrapped->getContentSize(), Size(300, 120));
}

TEST(Label, HorizontalAlignmentPlacesShortLine) {
  // The second line ("I") sits left, centred or right under the wide first.
  struct Case {
    TextHAlignment align;
    float expectedCentre;  // fraction of the texture width
  } cases[] = {
      {TextHAlignment::LEFT, 0.0f}, {TextHAlignment::CENTER, 0.5f}, {TextHAlignment::RIGHT, 1.0f}};
  for (const auto& c : cases) {
    Label* l = Label::createWithTTF(TTFConfig(kFont, 40), "WWWWWW\nI", c.align);
    ASSERT_TRUE(l && l->getTexture());
    Texture2D* tex = l->getTexture();
    const int h = tex->getPixelsHigh();
    // Texture rows count downward, so the second line is in the lower half. Starting 4 rows below
    // the middle keeps the feet of the first line's letters out of the scan.
    auto [first, last] = inkColumns(tex, h / 2 + 4, h);
    ASSERT_GE(last, first);
    // The tolerance of 0.1 allows for the width of the "I" itself: in a texture 300 pixels wide, a
    // left-aligned letter may have its centre up to 30 columns from the edge, and a centred one
    // must fall between 120 and 180.
    const float centre = (first + last) * 0.5f / float(tex->getPixelsWide());
    EXPECT_NEAR(centre, c.expectedCentre, 0.1f) << int(c.align);
  }
}

TEST(Label, RendersAgainOnlyWhenTextFontOrLayoutChange) {
  Label* l = Label::createWithTTF("Score", kFont, 28);
  ASSERT_TRUE(l);
  Texture2D* t0 = l->getTexture();
  ASSERT_TRUE(t0);
  // Colour, shadow and opacity must take effect without a new texture, and setting the same string
  // again must not make one either. Texture identity is compared by pointer.
  l->setTextColor(Color4B(0, 255, 0, 255));
  l->enableShadow();
  l->setOpacity(100);
  l->setString("Score");
  EXPECT_EQ(l->getTexture(), t0);
  l->setString("Score 10");
  EXPECT_NE(l->getTexture(), t0);
  // The baseline is taken again here, so the last check measures the font change alone and not the
  // new string.
  Texture2D* t1 = l->getTexture();
  l->setTTFConfig(TTFConfig(kFont, 36));
  EXPECT_NE(l->getTexture(), t1);
}

TEST(Label, MissingFontGivesEmptyUsableLabel) {
  // Capturing has to start before the label is created, because the message is expected during
  // creation.
  test::CapturedOutput captured(test::Stream::Stderr);
  Label* l = Label::createWithTTF("60", "/nonexistent/fonts/Bold.ttf", 40);
  std::string log = captured.text();
  ASSERT_NE(l, nullptr);
  EXPECT_NE(log.find("Label: cannot open font /nonexistent/fonts/Bold.ttf"), std::string::npos)
      << log;
  EXPECT_FALSE(l->hasFont());
  EXPECT_EQ(l->getContentSize(), Size());
  EXPECT_EQ(l->getTexture(), nullptr);
  // A label without a font still stores its text, and drawing it adds no triangles.
  l->setString("59");
  EXPECT_EQ(l->getString(), "59");
  test::Canvas canvas(32, 32);
  canvas.draw(l);
  EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 0u);
}

// Bounding box of pixels whose colour matches `pred`, in world points.
template <class Pred>
Rect inkBox(const test::Canvas& c, Pred pred) {
  // The box starts inverted, so the first matching pixel sets all four edges.
  int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (pred(c.at(x, y))) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // The size is the distance between the outermost matching pixels, not their count: columns 10 to
  // 19 give a width of 9. No match gives an empty Rect, and a single matching column also has
  // width 0.
  return x1 < 0 ? Rect() : Rect(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
}

template <class Pred>
int inkCount(const test::Canvas& c, Pred pred) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += pred(c.at(x, y)) ? 1 : 0;
  return n;
}

// The thresholds accept only nearly pure colour, so blended pixels at the antialiased edges of
// letters are mostly left out of boxes and counts.
bool isRed(uint32_t c) {
  return test::Canvas::red(c) > 200 && test::Canvas::green(c) < 60 && test::Canvas::blue(c) < 60;
}
bool isBlue(uint32_t c) {
  return test::Canvas::blue(c) > 200 && test::Canvas::red(c) < 60 && test::Canvas::green(c) < 60;
}

TEST(Label, TextColourAndShadowQuadDrawnOffset) {
  test::Canvas canvas(160, 100);
  Label* l = Label::createWithTTF("H", kFont, 52);
  ASSERT_TRUE(l);
  l->setPosition(80, 50);
  l->setTextColor(Color4B(255, 0, 0, 255));

  canvas.draw(l);
  EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 2u);
  Rect text = inkBox(canvas, isRed);
  // Makes sure that text was really found, since an empty box would make the later comparisons
  // meaningless.
  ASSERT_GT(text.size.width, 10);
  EXPECT_EQ(inkBox(canvas, isBlue).size.width, 0);
  const int redPixels = inkCount(canvas, isRed);

  // World y points up, so the offset (6, -6) moves the shadow right and down. It adds one more
  // quad, taking the count from 2 triangles to 4.
  l->enableShadow(Color4B(0, 0, 255, 255), Size(6, -6));
  canvas.draw(l);
  EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 4u);
  // The text covers the shadow where they overlap, so the shadow shows on the
  // right and below: its box ends 6 px further right and starts 6 px lower.
  Rect shadow = inkBox(canvas, isBlue);
  EXPECT_NEAR(shadow.getMaxX(), text.getMaxX() + 6, 1);
  EXPECT_NEAR(shadow.getMinY(), text.getMinY() - 6, 1);
  // Drawn first: the shadow hides none of the text.
  EXPECT_NEAR(inkCount(canvas, isRed), redPixels, redPixels / 50);
  Rect textAgain = inkBox(canvas, isRed);
  EXPECT_NEAR(textAgain.getMinX(), text.getMinX(), 1);
  EXPECT_NEAR(textAgain.getMaxY(), text.getMaxY(), 1);
}

// The outline rings the text on every side by its width and hides none of it.
TEST(Label, OutlineRingsTheTextOnEverySide) {
  test::Canvas canvas(160, 100);
  Label* l = Label::createWithTTF("H", kFont, 52);
  ASSERT_TRUE(l);
  l->setPosition(80, 50);
  l->setTextColor(Color4B(255, 0, 0, 255));
  canvas.draw(l);
  const Rect text = inkBox(canvas, isRed);
  // Counted before the outline is enabled. The later tolerance, redPixels / 50, is an integer
  // division that allows about 2 percent: 1000 red pixels may change by 20.
  const int redPixels = inkCount(canvas, isRed);

  l->enableOutline(Color4B(0, 0, 255, 255), 3);
  canvas.draw(l);
  EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 2u * 9) << "eight outline quads and the text";
  const Rect ring = inkBox(canvas, isBlue);
  EXPECT_NEAR(ring.getMinX(), text.getMinX() - 3, 1);
  EXPECT_NEAR(ring.getMaxX(), text.getMaxX() + 3, 1);
  EXPECT_NEAR(ring.getMinY(), text.getMinY() - 3, 1);
  EXPECT_NEAR(ring.getMaxY(), text.getMaxY() + 3, 1);
  EXPECT_NEAR(inkCount(canvas, isRed), redPixels, redPixels / 50) << "drawn under the text";

  // Disabling the outline must bring the count back from 18 triangles to the 2 of the text quad.
  l->disableOutline();
  canvas.draw(l);
  EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 2u);
}

}  // namespace
}  // namespace cf

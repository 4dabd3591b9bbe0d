/*
 * Draws sprites into offscreen canvases and checks their pixels, their geometry and the two caches
 * behind them. Images are computed by pixel functions, then written as PNG files to a temporary
 * directory or turned into textures directly; frames and sprites are made from those. sheetPixel
 * and the fixture sheet must agree, as the expected colours depend on both. SpriteFrameCache and
 * TextureCache are singletons that outlive a test, so the fixture class empties them afterwards.
 * Canvas y grows upward, image y downward.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/Canvas.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedContentScale.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTextures.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

namespace fs = std::filesystem;
using test::Canvas;
using test::expectPixels;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// The tables below repeat this sheet's rects, offsets and sizes, so a change to it has to be
// followed there and in sheetPixel.
const std::string kSheetFixture = std::string(CF_TEST_FIXTURES) + "/engine_render/sheet.plist";

// The image the fixture sheet describes (16 × 16):
//   "plain"   (0,0,8,8): the quadrant pattern;
//   "rotated" (8,0) 8 × 4 upright, stored turned clockwise in x 8..11,
//             y 0..7: upright left half red, right half blue, top two rows
//             with green added;
//   "trimmed" (0,8,4,4): white.
uint32_t sheetPixel(int x, int y) {
  if (x < 8 && y < 8) return test::quadrantPixel(x, y, 8, 8);
  if (x >= 8 && x < 12 && y < 8) {
    // An upright pixel (ux, uy) is stored at sx = 3 - uy, sy = ux. Upright (0, 0) is thus image
    // pixel (11, 0), red with green, 0xffff8000. That makes the left half sy < 4 and the top two
    // rows sx >= 2.
    int sx = x - 8, sy = y;
    return (sy < 4 ? kRed : kBlue) | (sx >= 2 ? 0x00008000u : 0u);
  }
  if (x < 4 && y >= 8 && y < 12) return kWhite;
  return 0;
}

using test::TempDir;

// Returns void because ASSERT_EQ needs it; a failed save ends this helper but not the calling
// test. pixel is a plain function pointer and cannot carry a size, which is why quadrant8 fixes
// one.
void writePng(const std::string& path, int w, int h, uint32_t (*pixel)(int, int)) {
  SDL_Surface* s = test::makeSurface(w, h, pixel);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

uint32_t quadrant8(int x, int y) {
  return test::quadrantPixel(x, y, 8, 8);
}

using test::LogCapture;

class SpriteTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so frames and textures stored by one test do not answer
  // lookups in the next.
  void TearDown() override {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
  }
  // Draws `node` centred on a 32 × 32 canvas.
  static void drawCentred(Canvas& canvas, Node* node) {
    // Replaces the node's position. On a 32 × 32 canvas, with the anchor at the middle, a sprite
    // scaled to 16 covers 8..24. The position is in canvas points as long as the node has no
    // parent.
    node->setPosition(16, 16);
    node->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
    canvas.renderer()->render();
  }
  Texture2D* sheetTexture() { return test::makeTexture(16, 16, sheetPixel); }
};

TEST_F(SpriteTest, ImageSpriteKeepsOrientationFlipsAndBoundingBox) {
  TempDir dir;
  writePng(dir / "quad.png", 8, 8, quadrant8);
  struct Case {
    const char* name;
    bool flipX, flipY;
    float rotation;
    uint32_t tl, tr, bl, br;  // as seen on screen
  };
  // A clockwise quarter turn carries the bottom-left quadrant to the top left, so in the order tl,
  // tr, bl, br the colours become blue, red, white, green.
  const Case cases[] = {
      {"upright", false, false, 0, kRed, kGreen, kBlue, kWhite},
      {"flipped x", true, false, 0, kGreen, kRed, kWhite, kBlue},
      {"flipped y", false, true, 0, kBlue, kWhite, kRed, kGreen},
      {"flipped both", true, true, 0, kWhite, kBlue, kGreen, kRed},
      {"turned 90 clockwise", false, false, 90, kBlue, kRed, kWhite, kGreen},
      {"turned 270", false, false, 270, kGreen, kWhite, kRed, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(32, 32);
    Sprite* s = Sprite::create(dir / "quad.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setScale(2);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    s->setRotation(c.rotation);
    drawCentred(canvas, s);
    // 8 texels at scale 2 give a square from 8 to 24, and quarter turns leave a square's box
    // alone. The tolerance covers rounding in the rotation.
    Rect box = s->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 8, 1e-4);
    EXPECT_NEAR(box.origin.y, 8, 1e-4);
    EXPECT_NEAR(box.size.width, 16, 1e-4);
    EXPECT_NEAR(box.size.height, 16, 1e-4);
    expectPixels(canvas, {{10, 21, c.tl},
                          {21, 21, c.tr},
                          {10, 10, c.bl},
                          {21, 10, c.br},
                          {6, 16, test::kBlack},
                          {25, 16, test::kBlack}});
  }
}

TEST_F(SpriteTest, EachPixelShowsTheTexelBeneathIt) {
  // 8 × 8 texels, each with its own blue value; the sprite is 40 points wide.
  // Nearest sampling, so that each pixel shows exactly one texel.
  Texture2D* tex = test::makeTexture(8, 8, [](int x, int y) { return 0xff000000u | (y * 8 + x); });
  tex->setAliasTexParameters();
  struct Case {
    float rotation;
    double maxWrongShare;  // pixels whose centre lies close to a texel border may go either way
  };
  const Case cases[] = {{0, 0.0}, {90, 0.06}, {30, 0.2}, {-135, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Canvas canvas(64, 64);
    Sprite* s = Sprite::createWithTexture(tex);
    s->setScale(5);
    s->setRotation(c.rotation);
    s->setPosition(32, 32);
    s->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
    canvas.renderer()->render();
    AffineTransform toNode = s->getNodeToParentTransform().inverse();
    int covered = 0, wrong = 0, far = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        Vec2 local = toNode.apply(Vec2(x + 0.5f, y + 0.5f));
        // Texel rows count down from the top, node y up from the bottom. Without rotation the
        // sprite starts at 12, so pixel (20, 40) is local (1.7, 5.7), texel x 1, y 7 - 5 = 2.
        int tx = int(std::floor(local.x)), ty = 7 - int(std::floor(local.y));
        // Only pixels well inside the sprite; its edges are the rasterizer's business.
        if (local.x < 0.5f || local.y < 0.5f || local.x > 7.5f || local.y > 7.5f) continue;
        ++covered;
        uint32_t got = canvas.at(x, y) & 0xff;
        int gx = int(got % 8), gy = int(got / 8);
        if (gx != tx || gy != ty) {
          ++wrong;
          // One texel off can come from a pixel centre near a border; two or more means the image
          // is misplaced, and no share of that is allowed.
          if (std::abs(gx - tx) > 1 || std::abs(gy - ty) > 1) ++far;
        }
      }
    // The inner 7 × 7 texels cover about 35 × 35 = 1225 pixels. Without this bound a wrong
    // transform could leave nothing to compare and still pass.
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(far, 0);
    EXPECT_LE(wrong, int(c.maxWrongShare * covered)) << wrong << " of " << covered;
    if (far || wrong > int(c.maxWrongShare * covered)) canvas.savePng("SpriteTest_texels");
  }
}

TEST_F(SpriteTest, ColourAndOpacityReachTheCorners) {
  struct Case {
    const char* name;
    Color3B color;
    uint8_t opacity, parentOpacity;
    bool cascade;
    uint32_t expected;  // over black
  };
  // White at opacity 128 over black gives 255 * 128 / 255 = 128, or 0x80 per channel. The last two
  // rows share all inputs but the cascade flag, which decides whether the parent's 128 dims the
  // child.
  const Case cases[] = {
      {"white", {255, 255, 255}, 255, 255, false, kWhite},
      {"tinted", {255, 0, 0}, 255, 255, false, kRed},
      {"half opacity", {255, 255, 255}, 128, 255, false, 0xff808080},
      {"cascaded parent opacity", {0, 255, 0}, 255, 128, true, 0xff008000},
      {"parent opacity without cascade", {0, 255, 0}, 255, 128, false, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(32, 32);
    RefPtr<Node> parent = Node::create();
    parent->setCascadeOpacityEnabled(c.cascade);
    parent->setOpacity(c.parentOpacity);
    Sprite* s = Sprite::createWithTexture(test::makeTexture(4, 4, [](int, int) { return kWhite; }));
    ASSERT_NE(s, nullptr);
    s->setColor(c.color);
    s->setOpacity(c.opacity);
    parent->addChild(s);
    s->setPosition(16, 16);
    parent->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
    canvas.renderer()->render();
    expectPixels(canvas, {{16, 16, c.expected}});
  }
}

TEST_F(SpriteTest, SheetDescriptionRegistersFramesWithTheirGeometry) {
  Texture2D* tex = sheetTexture();
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFileContent(test::readText(kSheetFixture), tex));
  // Entries without a usable frame rect are skipped.
  EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
  EXPECT_EQ(cache->getSpriteFrameByName("no geometry"), nullptr);
  EXPECT_EQ(cache->getSpriteFrameByName("empty rect"), nullptr);

  struct Case {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
  };
  // The rotated rect keeps its upright size 8 × 4, although it takes up 4 × 8 pixels of the image.
  // The trimmed frame has 4 × 4 pixels left of an original 10 × 8.
  const Case cases[] = {
      {"plain", {0, 0, 8, 8}, false, {0, 0}, {8, 8}},
      {"rotated", {8, 0, 8, 4}, true, {0, 0}, {8, 4}},
      {"trimmed", {0, 8, 4, 4}, false, {2, -1}, {10, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteFrame* f = cache->getSpriteFrameByName(c.name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getTexture(), tex);
    EXPECT_EQ(f->getRectInPixels(), c.rect);
    EXPECT_EQ(f->isRotated(), c.rotated);
    EXPECT_EQ(f->getOffsetInPixels(), c.offset);
    EXPECT_EQ(f->getOriginalSizeInPixels(), c.original);
  }

  cache->removeSpriteFrames();
  EXPECT_EQ(cache->getSpriteFrameByName("plain"), nullptr);
}

TEST_F(SpriteTest, BrokenSheetDescriptionsRegisterNothing) {
  Texture2D* tex = sheetTexture();
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  const std::string noFrames =
      "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>";
  const std::string framesNotADict =
      "<plist version=\"1.0\"><dict><key>frames</key><string>x</string></dict></plist>";
  // Declared before the calls it must record. The last two calls fail for other reasons than the
  // text: a good sheet without a texture, and a path that does not exist.
  LogCapture log;
  EXPECT_FALSE(cache->addSpriteFramesWithFileContent("not a property list", tex));
  EXPECT_FALSE(cache->addSpriteFramesWithFileContent(noFrames, tex));
  EXPECT_FALSE(cache->addSpriteFramesWithFileContent(framesNotADict, tex));
  EXPECT_FALSE(cache->addSpriteFramesWithFileContent(test::readText(kSheetFixture), nullptr));
  EXPECT_FALSE(cache->addSpriteFramesWithFile("/nonexistent/sheet.plist"));
  EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
  EXPECT_EQ(log.lines.size(), 5u);  // one line each
}

TEST_F(SpriteTest, SheetFileFindsItsImageThroughMetadata) {
  TempDir dir;
  writePng(dir / "sheet-image.png", 16, 16, sheetPixel);
  // The copy is named sheet.plist and the image sheet-image.png, so guessing from the sheet's own
  // name would not find it.
  fs::copy_file(kSheetFixture, dir / "sheet.plist");
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile(dir / "sheet.plist"));
  SpriteFrame* f = cache->getSpriteFrameByName("plain");
  ASSERT_NE(f, nullptr);
  // Pointer equality shows that the sheet took its image through the shared cache and did not make
  // a second texture.
  EXPECT_EQ(f->getTexture(), TextureCache::getInstance()->addImage(dir / "sheet-image.png"));
  EXPECT_EQ(f->getTexture()->getPixelsWide(), 16);
}

TEST_F(SpriteTest, FrameSpritesShowTheirRect) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFileContent(
      test::readText(kSheetFixture), sheetTexture()));
  struct Case {
    const char* frame;
    Size content;
    std::vector<test::PixelExpectation> expected;  // sprite scaled 2, centred
  };
  // Probes at y 19 fall in the upright top rows, where green is added. Pixel (16, 22) would be
  // covered if the rotated frame were drawn as stored, 8 wide and 16 high, so it must stay black.
  const Case cases[] = {
      {"plain", {8, 8}, {{10, 21, kRed}, {21, 21, kGreen}, {10, 10, kBlue}, {21, 10, kWhite}}},
      // Drawn upright: 16 × 8 pixels over x 8..24, y 12..20.
      {"rotated",
       {8, 4},
       {{10, 19, 0xffff8000},
        {22, 19, 0xff0080ff},
        {10, 13, kRed},
        {22, 13, kBlue},
        {16, 22, test::kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Canvas canvas(32, 32);
    Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), c.content);
    s->setScale(2);
    drawCentred(canvas, s);
    expectPixels(canvas, c.expected);
  }
  EXPECT_EQ(Sprite::createWithSpriteFrameName("missing"), nullptr);
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedSize) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFileContent(
      test::readText(kSheetFixture), sheetTexture()));
  Sprite* s = Sprite::createWithSpriteFrameName("trimmed");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(10, 8));
  // x from 2 + (10 - 4) / 2, y from -1 + (8 - 4) / 2.
  EXPECT_EQ(s->getQuad()[0].vertices, Vec2(5, 1));
  EXPECT_EQ(s->getQuad()[3].vertices, Vec2(9, 5));
  // Flipping mirrors the trimmed piece within the full width: x 5..9 becomes 10 - 9 = 1 to 10 - 5
  // = 5, and index 0 stays the left corner.
  s->setFlippedX(true);
  EXPECT_EQ(s->getQuad()[0].vertices, Vec2(1, 1));
}

TEST_F(SpriteTest, SwitchingFramesChangesRectAndContentSize) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFileContent(
      test::readText(kSheetFixture), sheetTexture()));
  Sprite* s = Sprite::createWithSpriteFrameName("plain");
  ASSERT_NE(s, nullptr);
  SpriteFrame* rotated = SpriteFrameCache::getInstance()->getSpriteFrameByName("rotated");
  s->setSpriteFrame("rotated");
  EXPECT_EQ(s->getSpriteFrame(), rotated);
  EXPECT_TRUE(s->isFrameDisplayed(rotated));
  EXPECT_TRUE(s->isTextureRectRotated());
  EXPECT_EQ(s->getContentSize(), Size(8, 4));
  // An unknown name leaves the sprite's current frame in place.
  s->setSpriteFrame("missing");
  EXPECT_EQ(s->getSpriteFrame(), rotated);

  // A sprite made from a texture rect gives a frame of that rect.
  Sprite* t = Sprite::createWithTexture(rotated->getTexture(), Rect(2, 3, 4, 5));
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->getSpriteFrame(), nullptr);
  EXPECT_EQ(t->getSpriteFrame()->getRectInPixels(), Rect(2, 3, 4, 5));
  EXPECT_EQ(t->getContentSize(), Size(4, 5));
}

TEST_F(SpriteTest, ContentScaleFactorTurnsPixelsIntoPoints) {
  test::ScopedContentScale twoPixelsAPoint(2);
  Texture2D* tex = sheetTexture();
  EXPECT_EQ(tex->getContentSize(), Size(8, 8));
  SpriteFrame* f = SpriteFrame::createWithTexture(tex, Rect(8, 0, 8, 4));
  EXPECT_EQ(f->getRect(), Rect(4, 0, 4, 2));
  Sprite* s = Sprite::createWithSpriteFrame(f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(4, 2));
  // The texture coordinates still cover the pixel rect.
  EXPECT_FLOAT_EQ(s->getQuad()[0].texCoords.u, 0.5f);
  EXPECT_FLOAT_EQ(s->getQuad()[3].texCoords.u, 1.0f);
  // Corner 0 is at the bottom and v grows downward, so its v is the rect's lower edge, 4 / 16,
  // while u runs from 8 / 16 to 16 / 16.
  EXPECT_FLOAT_EQ(s->getQuad()[0].texCoords.v, 0.25f);
}

TEST_F(SpriteTest, TextureCacheLoadsOnceAndReportsFailures) {
  TempDir dir;
  writePng(dir / "img.png", 8, 8, quadrant8);
  TextureCache* cache = TextureCache::getInstance();
  FileUtils* fu = FileUtils::getInstance();
  test::ScopedResourceRoot root(dir.path());

  Texture2D* a = cache->addImage(dir / "img.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache->addImage("img.png"), a);  // relative, resolved against the root
  EXPECT_EQ(cache->getTextureForKey("img.png"), a);
  EXPECT_EQ(a->getPixelsWide(), 8);

  std::string missing = dir / "missing.png";
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // it is loaded.
  std::ofstream(dir / "garbage.png") << "not an image";
  {
    LogCapture log;
    EXPECT_EQ(cache->addImage(missing), nullptr);
    EXPECT_EQ(cache->addImage(dir / "garbage.png"), nullptr);
    EXPECT_EQ(Sprite::create(missing), nullptr);
    // Three failing calls, three lines: asking for the missing path again through Sprite::create
    // logs again. ASSERT guards the index below.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "TextureCache: cannot load " + missing);
  }

  SDL_Surface* surf = test::makeSurface(3, 2, [](int, int) { return kRed; });
  Texture2D* made = cache->addImage(surf, "label:hello");
  SDL_FreeSurface(surf);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(cache->getTextureForKey("label:hello"), made);
  EXPECT_EQ(made->getPixelsHigh(), 2);

  // The same relative name under another root is another image.
  TempDir other;
  writePng(other / "img.png", 4, 4, quadrant8);
  fu->setResourceRoot(other.path());
  Texture2D* b = cache->addImage("img.png");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->getPixelsWide(), 4);
  fu->setResourceRoot(dir.path());
  // Back under the first root the earlier texture is found again, so changing the root does not
  // drop what is cached.
  EXPECT_EQ(cache->addImage("img.png"), a);

  cache->removeAllTextures();
  EXPECT_EQ(cache->getTextureCount(), 0u);
}

// The sprites of a document ask for one image many times in a row: the
// answer follows every change to the cache or the root made in between.
TEST_F(SpriteTest, RepeatedImageLookupsFollowChanges) {
  TempDir dir, other;
  writePng(dir / "img.png", 8, 8, quadrant8);
  writePng(other / "img.png", 4, 4, quadrant8);
  TextureCache* cache = TextureCache::getInstance();
  test::ScopedResourceRoot root(dir.path());
  SDL_Surface* surface = test::makeSurface(2, 2, [](int, int) { return kRed; });
  const std::string full = dir / "img.png";
  // The entries change the cache in different ways between two equal lookups. The last stores a
  // 2-wide picture under the full path, the entry the relative name resolves to, so the next
  // lookup must give 2 and not 8.
  const std::pair<const char*, std::function<void()>> removals[] = {
      {"removeTexture", [&] { cache->removeTexture(cache->getTextureForKey("img.png")); }},
      {"removeTextureForKey", [&] { cache->removeTextureForKey("img.png"); }},
      {"removeAllTextures", [&] { cache->removeAllTextures(); }},
      {"replaced", [&] { cache->addImage(surface, full); }},
  };
  for (const auto& [name, remove] : removals) {
    ASSERT_NE(cache->addImage("img.png"), nullptr) << name;
    remove();
    Texture2D* again = cache->addImage("img.png");
    ASSERT_NE(again, nullptr) << name;
    EXPECT_EQ(cache->getTextureForKey("img.png"), again) << name;
    // The width tells the outcome. Comparing with the old pointer would not, as a new texture may
    // get the address of a freed one.
    EXPECT_EQ(again->getPixelsWide(), std::string(name) == "replaced" ? 2 : 8) << name;
    cache->removeAllTextures();
  }
  SDL_FreeSurface(surface);

  // The root moves and another lookup resolves under it first.
  ASSERT_EQ(cache->addImage("img.png")->getPixelsWide(), 8);
  FileUtils::getInstance()->setResourceRoot(other.path());
  // This failing lookup comes between the move and the next request, so the new root has already
  // been used when img.png is asked for. The answer must still be the 4-wide image.
  EXPECT_EQ(cache->getTextureForKey("nothing.png"), nullptr);
  Texture2D* moved = cache->addImage("img.png");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->getPixelsWide(), 4);
}

}  // namespace
}  // namespace cf

// Outlines and their bodies: the convex pieces a body is cut into tile the
// outline exactly and each is a polygon Box2D and the runtime accept; the
// outline source's mistakes give one file:line message each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/content/ContentTestSupport.h"
#include "tools/contentbuild/OutlineSource.h"
#include "tools/contentbuild/art/Outline.h"

namespace cf::content::testing {
namespace {

// `what` is streamed into the assertions, so a failing row names its shape instead of an index.
struct PieceCase {
  const char* what;
  Outline outline;
};

// Convex and concave outlines are mixed so that both the uncut and the cut paths of convexPieces
// are tried. The L-shape is dereferenced without a check while the table is initialised, before
// the test bodies run, so its points must stay a simple polygon that polygonOutline accepts.
const PieceCase kPieceCases[] = {
    {"box", rectOutline(56, 56)},
    {"pentagon", regularOutline(5, 33)},
    {"plus", crossOutline(60, 22)},
    {"five-pointed star", starOutline(5, 36, 15)},
    {"eight-pointed star", starOutline(8, 40, 30)},
    {"dome of sixteen segments", domeOutline(33, 16)},
    {"L-shape given counter-clockwise",
     *polygonOutline({{0, 0}, {0, 40}, {60, 40}, {60, 30}, {10, 30}, {10, 0}})},
};

// Compares all pairs of vertices, not just neighbours, so two corners that nearly meet across a
// thin piece count as well. With fewer than two points it returns the starting 1e9, which would
// pass the distance check; the test's separate check on the vertex count covers that case.
double minDistance(const Polygon& p) {
  double best = 1e9;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j)
      best = std::min(best, std::hypot(p[i].x - p[j].x, p[i].y - p[j].y));
  return best;
}

// Area is what proves the tiling: a lost piece lowers the sum, an overlap raises it, and a piece
// wound the wrong way subtracts. For the 56 by 56 box the pieces must add up to 3136. The
// tolerance of 1e-6 leaves room for rounding in cut points and nothing more.
TEST(Outline, PiecesTileTheOutlineAndSuitBox2D) {
  for (const PieceCase& c : kPieceCases) {
    std::vector<Polygon> pieces = convexPieces(c.outline.points);
    ASSERT_FALSE(pieces.empty()) << c.what;
    double area = 0;
    for (const Polygon& p : pieces) {
      EXPECT_GE(p.size(), 3u) << c.what;
      EXPECT_LE(p.size(), kMaxPieceVertices) << c.what;
      EXPECT_TRUE(isConvex(p)) << c.what << ": convex and wound as the runtime expects";
      EXPECT_GE(minDistance(p), kMinVertexDistance) << c.what;
      area += signedArea(p);
    }
    EXPECT_NEAR(area, signedArea(c.outline.points), 1e-6) << c.what << ": no gaps, no overlaps";
  }
}

// The y axis points down here. By the usual shoelace sum the triangle as given comes to -600, so a
// positive area shows that polygonOutline reversed the order of the points. Its bounds run from
// -20 to 20 and from 0 to 30, which puts the centre at (0, 15) and moves the apex from y 0 to y
// -15.
TEST(Outline, FormsAreCentredOnTheirBoundsAndWoundClockwiseOnScreen) {
  Outline tri = *polygonOutline({{0, 0}, {-20, 30}, {20, 30}});  // counter-clockwise on screen
  EXPECT_GT(signedArea(tri.points), 0);
  EXPECT_DOUBLE_EQ(tri.width(), 40);
  EXPECT_DOUBLE_EQ(tri.height(), 30);
  // Starting from 0, the centre line, is enough because a centred outline with any height has
  // points above it, at negative y.
  double top = 0;
  for (const OutlinePoint& p : tri.points) top = std::min(top, p.y);
  EXPECT_DOUBLE_EQ(top, -15) << "the apex sits half the height above the centre";
  // The edges (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5), so no outline comes back.
  EXPECT_FALSE(polygonOutline({{0, 0}, {10, 10}, {10, 0}, {0, 10}})) << "a crossed bow tie";
}

// Keys from the second argument land on the body itself, while the fixture keys and the name land
// on its single shape. The convex pieces become entries in that shape's `points`, so cutting an
// outline into more pieces does not add shapes.
TEST(Outline, BodyHoldsThePiecesAsOneNamedShape) {
  ValueMap fixture{{"friction", Value(0.5)}};
  ValueMap body = outlineBody(crossOutline(60, 22), {{"type", Value(2)}}, fixture, "shapePlus");
  EXPECT_EQ(body["type"].asInt(), 2);
  ASSERT_EQ(body["shapes"].asValueVector().size(), 1u);
  // A reference into `body`, which stays alive for the whole test.
  ValueMap& shape = body["shapes"].asValueVector()[0].asValueMap();
  EXPECT_EQ(shape["name"].asString(), "shapePlus");
  EXPECT_DOUBLE_EQ(shape["friction"].asDouble(), 0.5);
  EXPECT_GE(shape["points"].asValueVector().size(), 2u) << "a plus needs several convex fixtures";
  // The map is copied out because the body here is a temporary that is gone after this statement;
  // a reference would dangle.
  ValueMap circle =
      outlineBody(circleOutline(29), {}, {}, "c")["shapes"].asValueVector()[0].asValueMap();
  EXPECT_DOUBLE_EQ(circle["radius"].asDouble(), 29);
  EXPECT_EQ(circle["center"].asString(), "{0,0}");
  EXPECT_EQ(circle.count("points"), 0u);
}

struct SourceError {
  const char* what;
  const char* source;
  const char* expected;  // the first message, exactly
};

const SourceError kSourceErrors[] = {
    {"no sheet line", "outline a rect 10x10\n", "s.outlines: no 'sheet NAME.png' line"},
    {"unknown line", "sheet S.png\nshape a\n",
     "s.outlines:2: unknown line 'shape'; expected one of: sheet, body, fixture, outline, frame"},
    {"unknown form", "sheet S.png\noutline a hexagon 10\n",
     "s.outlines:2: unknown form 'hexagon'; expected one of: rect, regular, star, cross, dome, "
     "circle, polygon"},
    {"bad size", "sheet S.png\noutline a rect 10\n",
     "s.outlines:2: 'rect' expects WxH (positive sizes, a simple polygon)"},
    {"too many sides for one fixture", "sheet S.png\noutline a regular 9 20\n",
     "s.outlines:2: 'regular' expects SIDES RADIUS (positive sizes, a simple polygon)"},
    {"star inside out", "sheet S.png\noutline a star 5 10 20\n",
     "s.outlines:2: 'star' expects POINTS OUTER INNER (positive sizes, a simple polygon)"},
    {"crossed polygon", "sheet S.png\noutline a polygon 0,0 10,10 10,0 0,10\n",
     "s.outlines:2: 'polygon' expects x,y x,y x,y ... (positive sizes, a simple polygon)"},
    {"unknown outline attribute", "sheet S.png\noutline a rect 10x10 round=2\n",
     "s.outlines:2: 'outline' takes only corner=RADIUS (points), got 'round=2'"},
    {"outline twice", "sheet S.png\noutline a rect 10x10\noutline a circle 5\n",
     "s.outlines:3: outline 'a' is defined twice"},
    {"frame before its outline", "sheet S.png\nframe f outline=a look=box\noutline a rect 10x10\n",
     "s.outlines:2: frame 'f': no outline 'a' above this line"},
    {"frame without look", "sheet S.png\noutline a rect 10x10\nframe f outline=a\n",
     "s.outlines:3: frame 'f' needs look="},
    {"frame twice",
     "sheet S.png\noutline a rect 10x10\nframe f outline=a look=x\nframe f outline=a look=x\n",
     "s.outlines:4: frame 'f' is defined twice"},
    {"shape kind in the body", "sheet S.png\nbody type=dynamic shape=circle\n",
     "s.outlines:2: 'body' of a sheet takes no shape kind"},
    {"bad body value", "sheet S.png\nbody type=floaty\n",
     "s.outlines:2: 'type' expects static|kinematic|dynamic, got 'floaty'"},
};

TEST(OutlineSource, MistakesGiveOneLineWithFileAndLine) {
  for (const SourceError& c : kSourceErrors) {
    BuildErrors errors;
    // The returned sheet is ignored, and just the first error is compared, so a row whose mistake
    // leads to further messages would still pass.
    parseOutlineSheet(c.source, "s.outlines", errors);
    ASSERT_FALSE(errors.empty()) << c.what;
    EXPECT_EQ(errors.front().format(), c.expected) << c.what;
  }
}

// Both frames use the same outline, so they differ in what their own lines say: `variant` on the
// first, and `body=none` on the second, which switches its body off without touching the sheet's
// body keys.
TEST(OutlineSource, FramesTakeTheirOutlineAndTheSheetsBodyKeys) {
  BuildErrors errors;
  OutlineSheet s = parseOutlineSheet(
      "sheet S.png\nbody type=dynamic\nfixture friction=0.6\noutline sq rect 20x10 corner=3\n"
      "frame a outline=sq look=box variant=grey\nframe b outline=sq look=box body=none\n",
      "s.outlines", errors);
  ASSERT_TRUE(errors.empty()) << errorsText(errors);
  EXPECT_EQ(s.sheet, "S.png");
  // The word `dynamic` is stored as the number 2.
  EXPECT_EQ(s.bodyKeys["type"].asInt(), 2);
  EXPECT_EQ(s.bodyKeys["gravityScale"].asInt(), 1) << "the editor's defaults are written";
  // Absence is tested with count because operator[] would insert the missing key.
  EXPECT_EQ(s.bodyKeys.count("shape"), 0u) << "sprites read the frame's body as their kind";
  EXPECT_DOUBLE_EQ(s.fixture["friction"].asDouble(), 0.6);
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.frames[0].variant, "grey");
  // The frame carries the outline's data, not just its name: 20 comes from `rect 20x10` and the
  // corner from `corner=3`.
  EXPECT_DOUBLE_EQ(s.frames[0].outline.width(), 20);
  EXPECT_DOUBLE_EQ(s.frames[0].outline.corner, 3);
  EXPECT_FALSE(s.frames[1].hasBody);
}

}  // namespace
}  // namespace cf::content::testing

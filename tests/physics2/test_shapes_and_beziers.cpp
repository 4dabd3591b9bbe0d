// Sampled beziers, textured and tiled shapes, and the bodies built from them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"
#include "runtime/physics/LHBezier.h"
#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHDrawNode.h"
#include "runtime/physics/LHShape.h"
#include "tests/physics2/Physics2TestSupport.h"

namespace cf::test {
namespace {

// Checks the geometry that bezier and shape nodes make from a document: sampled lines, triangles,
// colours, texture coordinates and Box2D fixtures. The fixture loads one document before each
// test, and the tests fetch nodes by name and compare their points with values worked out by hand.
// Drawing data is read from the node or its draw node, collision data from the body's fixtures.
// Document points have y down, node points y up, and bodies use metres of 32 points.
constexpr float kEps = 1e-3f;

// The do-while makes the macro a single statement, so it can be the body of a loop without braces.
// The argument is evaluated once, into p_, and its text is printed when a check fails.
#define EXPECT_POINT(actual, ex, ey)          \
  do {                                        \
    Vec2 p_ = (actual);                       \
    EXPECT_NEAR(p_.x, (ex), kEps) << #actual; \
    EXPECT_NEAR(p_.y, (ey), kEps) << #actual; \
  } while (0)

class ShapesTest : public Physics2Test {
 protected:
  void SetUp() override {
    Physics2Test::SetUp();
    // If the load fails, gtest skips the test body, so the tests need not check the document
    // again.
    ASSERT_NE(load("shapes.lhplist"), nullptr);
  }
};

TEST_F(ShapesTest, FactoryBuildsShapesAndBeziersWithTheirTypeTests) {
  auto* bezier = as<LHBezier>("straight");
  auto* shape = as<LHShape>("plain");
  ASSERT_NE(bezier, nullptr);
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(bezier->isBezier());
  EXPECT_FALSE(bezier->isShape());
  EXPECT_TRUE(shape->isShape());
  EXPECT_FALSE(shape->isBezier());
  EXPECT_EQ(bezier->getContentSize().width, 0.0f);
  EXPECT_EQ(bezier->getContentSize().height, 0.0f);
}

TEST_F(ShapesTest, BezierSampleCountsPerSegment) {
  // Each segment adds 25 samples including both its ends, and a point shared by two segments is
  // kept twice: three segments give 75 points, not 73.
  struct Case {
    const char* name;
    std::size_t points;
  } cases[] = {
      {"straight", 25},        // one segment
      {"openThree", 50},       // two segments, not closed
      {"closedTriangle", 75},  // three points, closed: three segments
      {"single", 0},           // one entry draws nothing, even when closed
  };
  for (const Case& c : cases) {
    auto* bezier = as<LHBezier>(c.name);
    ASSERT_NE(bezier, nullptr) << c.name;
    EXPECT_EQ(bezier->linePoints().size(), c.points) << c.name;
    // One segment of radius 1 between each pair of consecutive samples.
    EXPECT_EQ(bezier->getVertices().empty(), c.points == 0) << c.name;
  }
}

TEST_F(ShapesTest, StraightBezierSamplesEaseInAndOutAlongTheLine) {
  std::vector<Vec2> line = as<LHBezier>("straight")->linePoints();
  ASSERT_EQ(line.size(), 25u);
  for (std::size_t k = 0; k < line.size(); ++k) {
    // 25 samples leave 24 steps, so k = 0 and k = 24 fall exactly on the two ends.
    float t = float(k) / 24.0f;
    // A cubic bezier whose handles sit on its end points reduces to this fraction of the chord. At
    // k = 6, t is 0.25 and the fraction 0.15625, so x = -120 + 37.5 = -82.5. The first step is
    // about 1.2 points long and the one after the middle about 15.
    float fraction = 3 * t * t - 2 * t * t * t;
    EXPECT_NEAR(line[k].x, -120.0f + 240.0f * fraction, 0.01f) << k;
    EXPECT_NEAR(line[k].y, 0.0f, 1e-4f) << k;
  }
  // Closer together at the ends than in the middle.
  EXPECT_LT(line[1].x - line[0].x, line[13].x - line[12].x);
}

// Sample 12 of a segment is t = 0.5, where a cubic is (P0 + 3 H1 + 3 H2 + P3) / 8. With the
// handles flipped to (60,100) and (100,-20), x = (0 + 180 + 300 + 100) / 8 = 72.5 and y = (100 +
// 300 - 60 - 80) / 8 = 32.5.
TEST_F(ShapesTest, ClosedBezierFollowsHandlesFlipsYAndRepeatsJoints) {
  std::vector<Vec2> line = as<LHBezier>("closedTriangle")->linePoints();
  ASSERT_EQ(line.size(), 75u);
  // Samples 0 to 24, 25 to 49 and 50 to 74 belong to the three segments, so the indices below are
  // their first and last points.
  EXPECT_POINT(line[0], 0, 100);     // first main point, y up
  EXPECT_POINT(line[24], 100, -80);  // end of the first segment ...
  EXPECT_POINT(line[25], 100, -80);  // ... repeated as the start of the next
  EXPECT_POINT(line[49], -100, -80);
  EXPECT_POINT(line[50], -100, -80);
  EXPECT_POINT(line[74], 0, 100);  // the closing segment returns to the start
  // Mid-point of the first segment with the handles (60,-100) and (100,20).
  EXPECT_POINT(line[12], 72.5f, 32.5f);
  // Without handles the closing segment is straight: its middle is the
  // middle of its chord.
  EXPECT_POINT(line[62], -50, 10);
}

TEST_F(ShapesTest, UntexturedShapeUsesTheOverlayColourEverywhere) {
  auto* shape = as<LHShape>("plain");
  LHDrawNode* draw = shape->getDrawNode();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->getParent(), shape);
  EXPECT_POINT(draw->getPosition(), 32, 32);  // the content's centre
  EXPECT_EQ(draw->getTexture(), nullptr);
  ASSERT_EQ(draw->getTriangleCount(), 2);
  for (const Color4F& c : draw->getColours()) {
    EXPECT_NEAR(c.r, 0.2f, 1e-6f);
    EXPECT_NEAR(c.g, 0.4f, 1e-6f);
    EXPECT_NEAR(c.b, 0.6f, 1e-6f);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
  }
  // Without a texture there is nothing to map, so each corner gets (0,0).
  for (Vec2 uv : draw->getTexCoords()) EXPECT_POINT(uv, 0, 0);
  // Points are the document's with y flipped; the outline too.
  const std::vector<Vec2>& points = shape->trianglePoints();
  ASSERT_EQ(points.size(), 6u);
  EXPECT_POINT(points[0], -32, 32);
  EXPECT_POINT(points[2], 32, -32);
  // The draw node holds the same flipped points, measured from the content's centre where it
  // stands.
  EXPECT_POINT(draw->getPositions()[5], -32, -32);
  ASSERT_EQ(shape->outlinePoints().size(), 4u);
  EXPECT_POINT(shape->outlinePoints()[1], 32, 32);
  // The colours are not multiplied by their alpha: red is 0.2 above, not about 0.1. The blend
  // function has to match, or the fill would come out with the wrong brightness.
  EXPECT_EQ(draw->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(ShapesTest, IncompleteTrailingTriangleIsDropped) {
  auto* shape = as<LHShape>("ragged");
  // Three points are left, so the extra ones are gone from the shape's own list as well as from
  // what is drawn.
  EXPECT_EQ(shape->trianglePoints().size(), 3u);
  EXPECT_EQ(shape->getDrawNode()->getTriangleCount(), 1);
}

TEST_F(ShapesTest, TexturedShapeTintsPerCornerAndReadsItsCoordinates) {
  LHDrawNode* draw = as<LHShape>("textured")->getDrawNode();
  Texture2D* texture = draw->getTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 64);
  EXPECT_TRUE(texture->isRepeatS());
  EXPECT_TRUE(texture->isRepeatT());
  EXPECT_EQ(texture->getTexParameters().minFilter, texparam::NEAREST);
  EXPECT_EQ(texture->getTexParameters().magFilter, texparam::NEAREST);
  const std::vector<Color4F>& colours = draw->getColours();
  ASSERT_EQ(colours.size(), 6u);
  // 1 and 0 are exact as floats, so this corner can be compared with equality; the alphas of the
  // other two are fractions of 255 and need a tolerance.
  EXPECT_EQ(colours[0], Color4F(1, 0, 0, 1));
  EXPECT_NEAR(colours[1].g, 1.0f, 1e-6f);
  EXPECT_NEAR(colours[1].a, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(colours[2].b, 1.0f, 1e-6f);
  EXPECT_NEAR(colours[2].a, 64 / 255.0f, 1e-6f);
  EXPECT_POINT(draw->getTexCoords()[1], 1, 0);
  EXPECT_POINT(draw->getTexCoords()[2], 1, 1);
  EXPECT_POINT(draw->getTexCoords()[5], 0, 1);
}

TEST_F(ShapesTest, TiledShapeComputesCoordinatesFromTheDocumentPoints) {
  LHDrawNode* draw = as<LHShape>("tiled")->getDrawNode();
  Texture2D* texture = draw->getTexture();
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->getPixelsHigh(), 128);  // not square: axes cannot be swapped
  EXPECT_TRUE(texture->isRepeatS());
  EXPECT_TRUE(texture->isRepeatT());
  // Point ÷ texture pixels × tile scale (2,2), with the document's y (down).
  const std::vector<Vec2>& uv = draw->getTexCoords();
  // Worked for the first point: 32 / 64 x 2 = 1 across and 16 / 128 x 2 = 0.25 down. For the
  // second, 16 / 64 x 2 = 0.5 and 64 / 128 x 2 = 1.
  ASSERT_EQ(uv.size(), 3u);
  EXPECT_POINT(uv[0], 1, 0.25f);  // (32,16)
  EXPECT_POINT(uv[1], 0.5f, 1);   // (16,64)
  EXPECT_POINT(uv[2], -1, -1);    // (-32,-64): repeats beyond 0..1
  // The position is flipped to y = -64, while its texture coordinate was worked out from the
  // document's +64.
  EXPECT_POINT(draw->getPositions()[1], 16, -64);
}

TEST_F(ShapesTest, UnloadableImageLeavesAnUntexturedOverlayFill) {
  LHDrawNode* draw = as<LHShape>("missingImage")->getDrawNode();
  EXPECT_EQ(draw->getTexture(), nullptr);
  // The fill falls back to the overlay colour, with the same red and alpha that the "plain" shape
  // has.
  EXPECT_NEAR(draw->getColours()[0].r, 0.2f, 1e-6f);
  EXPECT_NEAR(draw->getColours()[0].a, 128 / 255.0f, 1e-6f);
}

// Copies the points in the body's own space, in metres. A fixture that is neither a polygon nor a
// chain gives an empty list.
std::vector<b2Vec2> verticesOf(b2Fixture* f) {
  std::vector<b2Vec2> out;
  if (f->GetType() == b2Shape::e_polygon) {
    auto* p = static_cast<b2PolygonShape*>(f->GetShape());
    out.assign(p->m_vertices, p->m_vertices + p->m_count);
  } else if (f->GetType() == b2Shape::e_chain) {
    auto* c = static_cast<b2ChainShape*>(f->GetShape());
    out.assign(c->m_vertices, c->m_vertices + c->m_count);
  }
  return out;
}

// Looks for a corner at any index, because Box2D may store a polygon's points in another order
// than they were given.
bool contains(const std::vector<b2Vec2>& vs, float x, float y) {
  for (const b2Vec2& v : vs)
    if (std::fabs(v.x - x) < kEps && std::fabs(v.y - y) < kEps) return true;
  return false;
}

TEST_F(ShapesTest, ShapeBodyFromTrianglesHasOnePolygonPerTriangle) {
  b2Body* body = bodyOf("polygonBody");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetType(), b2_dynamicBody);
  std::vector<std::vector<b2Vec2>> polygons;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
    polygons.push_back(verticesOf(f));
  }
  ASSERT_EQ(polygons.size(), 2u);
  // Each triangle, in metres (32 points each), is one of the polygons.
  bool first = false, second = false;
  for (const auto& p : polygons) {
    if (p.size() != 3) continue;
    // Box2D puts a new fixture at the head of the body's list, so the polygons can come in reverse
    // order. Each one is therefore tried against both triangles, and |= keeps a match once it is
    // found.
    first |= contains(p, -1, 1) && contains(p, 1, 1) && contains(p, 1, -1);
    second |= contains(p, -1, 1) && contains(p, 1, -1) && contains(p, -1, -1);
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_GT(body->GetMass(), 0.0f);
}

TEST_F(ShapesTest, ChainBodiesFromOutlineAndBezierLine) {
  b2Body* outline = bodyOf("outlineBody");
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(outline->GetFixtureList(), nullptr);
  ASSERT_EQ(outline->GetFixtureList()->GetType(), b2Shape::e_chain);
  std::vector<b2Vec2> loop = verticesOf(outline->GetFixtureList());
  for (auto [x, y] : {std::pair{-1.f, 1.f}, {1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}})
    EXPECT_TRUE(contains(loop, x, y)) << x << "," << y;
  // Closed: the chain comes back to its first corner.
  EXPECT_NEAR(loop.front().x, loop.back().x, kEps);
  // A Box2D loop stores its first vertex again at the end, which is what closes the outline.
  EXPECT_NEAR(loop.front().y, loop.back().y, kEps);

  auto* bezier = dynamic_cast<LHPhysicsProtocol*>(node("chainBody"));
  ASSERT_NE(bezier, nullptr);
  // One shape holds both chains, so the two fixtures are looked up through it and not through the
  // body's list.
  ASSERT_EQ(bezier->getBodyShapes().size(), 1u);
  // The line as drawn, then the same line the other way round.
  const auto& chains = bezier->getBodyShapes()[0]->getFixtures();
  // A Box2D chain collides on one side, chosen by the order of its points. The reversed copy
  // covers the other side, so bodies can hit the line from both.
  ASSERT_EQ(chains.size(), 2u);
  ASSERT_EQ(chains[0]->GetType(), b2Shape::e_chain);
  std::vector<b2Vec2> open = verticesOf(chains[0]);
  std::vector<b2Vec2> back = verticesOf(chains[1]);
  ASSERT_EQ(open.size(), 25u);
  // The four-iterator form also compares the lengths, so a shorter or longer second chain fails.
  // Equality is exact: both chains must hold the same floats.
  EXPECT_TRUE(std::equal(open.begin(), open.end(), back.rbegin(), back.rend()));
  EXPECT_NEAR(open.front().x, -2.0f, kEps);  // (-64, 0) points
  EXPECT_NEAR(open.back().x, 2.0f, kEps);
  EXPECT_NEAR(open.back().y, 0.0f, kEps);
}

TEST_F(ShapesTest, ShapeBodyFollowsTheNodeAndBack) {
  auto* shape = as<LHShape>("polygonBody");
  b2Body* body = shape->getBox2dBody();
  // The body has to follow at once, without a frame: 320 / 32 = 10 and 240 / 32 = 7.5.
  shape->setPosition(Vec2(320, 240));
  EXPECT_NEAR(body->GetPosition().x, 10.0f, kEps);
  EXPECT_NEAR(body->GetPosition().y, 7.5f, kEps);
  // The way back needs a frame, which copies the body's place to the node: 5 x 32 = 160. The frame
  // may also step this dynamic body, hence the half point of tolerance and the check on x alone.
  body->SetTransform(b2Vec2(5, 5), 0);
  frame();
  EXPECT_NEAR(shape->getPositionX(), 160.0f, 0.5f);
}

}  // namespace
}  // namespace cf::test

// Bad geometry from documents never reaches Box2D (whose asserts abort): each
// bad node logs one line naming it, and the rest of the document loads.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "runtime/physics/LHPhysicsGuards.h"
#include "tests/physics/PhysicsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace cf::test {
namespace {

// Feeds bad shapes and numbers to the physics runtime by three routes: a fixture document, a
// direct call to the shape factory and a table of polygons. The document tests start a log capture
// before the step they judge and read its text straight after, then look at bodies and fixtures.
// The table runs two polygon checks side by side, because a polygon may pass one and fail the
// other.
TEST(HostileDocument, LoadsStepsAndNamesEveryBadNode) {
  test::LogCapture captured;
  auto scene = loadScene("hostile.lhplist");
  std::string out = captured.text();
  ASSERT_TRUE(scene);
  for (const char* bad : {"collinear", "zeroCircle", "twentyGon", "zeroBox"}) {
    b2Body* body = bodyOf(scene.get(), bad);
    ASSERT_TRUE(body) << bad;
    EXPECT_TRUE(fixturesOf(body).empty()) << bad;
    std::string needle = std::string("node \"") + bad + "\"";
    auto at = out.find(needle);
    ASSERT_NE(at, std::string::npos) << bad << "\n" << out;
    EXPECT_EQ(out.find(needle, at + 1), std::string::npos) << "one line per node: " << bad;
  }
  // "nan" has no decimal prefix: it reads as 0, like any other text without one.
  ASSERT_TRUE(bodyOf(scene.get(), "nanRotation"));
  EXPECT_EQ(bodyOf(scene.get(), "nanRotation")->GetAngle(), 0.0f);
  b2Body* nan = bodyOf(scene.get(), "notANumber");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isfinite(nan->GetAngularVelocity()));
  EXPECT_TRUE(std::isfinite(nan->GetGravityScale()));
  // This also rejects NaN, since a comparison with NaN is false.
  EXPECT_GE(nan->GetLinearDamping(), 0.0f);
  ASSERT_EQ(fixturesOf(nan).size(), 1u);
  EXPECT_TRUE(std::isfinite(fixturesOf(nan)[0]->GetDensity()));
  EXPECT_EQ(fixturesOf(bodyOf(scene.get(), "good")).size(), 1u);
  for (int i = 0; i < 120; ++i) stepFrame(scene.get());
  EXPECT_TRUE(std::isfinite(bodyOf(scene.get(), "good")->GetPosition().y));
}

TEST(HostileDocument, DegenerateBoundaryEdgeIsLeftOut) {
  auto scene = loadScene("hostile.lhplist");
  ASSERT_TRUE(scene);
  Node* node = nodeNamed(scene.get(), "good");
  // The capture starts after the load, so the document's own log lines cannot satisfy the search
  // below.
  test::LogCapture captured;
  LHBodyShape* edge = LHBodyShape::createWithName("dot", Vec2(5, 5), Vec2(5, 5), node, scene.get());
  std::string out = captured.text();
  ASSERT_TRUE(edge);
  EXPECT_TRUE(edge->getFixtures().empty());
  EXPECT_NE(out.find("edge \"dot\""), std::string::npos);
}

struct PolygonCase {
  const char* what;
  std::vector<b2Vec2> vertices;
  bool editorValid;  // LHValidateCentroid
  bool box2dSafe;    // b2PolygonShape::Set would not assert
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name.
void PrintTo(const PolygonCase& c, std::ostream* os) {
  *os << c.what;
}

class PolygonChecks : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonChecks, ValidateCentroidAndBox2dSafety) {
  const PolygonCase& c = GetParam();
  const int n = static_cast<int>(c.vertices.size());
  EXPECT_EQ(LHBodyShape::LHValidateCentroid(c.vertices.data(), n), c.editorValid) << c.what;
  EXPECT_EQ(physics::isSafePolygon(c.vertices.data(), n), c.box2dSafe) << c.what;
}

// Runs counter-clockwise from (r, 0). The table asks for 8 and 9 vertices because Box2D's usual
// limit is 8.
std::vector<b2Vec2> ring(int n, float r) {
  std::vector<b2Vec2> v;
  for (int i = 0; i < n; ++i)
    v.emplace_back(r * std::cos(2 * b2_pi * i / n), r * std::sin(2 * b2_pi * i / n));
  return v;
}

// Box2D builds a hull itself, so the clockwise square is safe there though the editor check
// refuses it. It welds points closer than half its linear slop, 0.0025 m, so corners 0.001 m apart
// collapse while 0.04 m survives. The sliver's area is 1 * 1e-7 / 2 = 5e-8, below float epsilon of
// about 1.2e-7.
INSTANTIATE_TEST_SUITE_P(
    Table, PolygonChecks,
    ::testing::Values(
        PolygonCase{"ccw square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, true},
        PolygonCase{"cw square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false, true},
        PolygonCase{"collinear", {{0, 0}, {1, 0}, {2, 0}}, false, false},
        PolygonCase{"two points", {{0, 0}, {1, 0}}, false, false},
        PolygonCase{"octagon", ring(8, 1), true, true},
        PolygonCase{"nine vertices", ring(9, 1), false, false},
        PolygonCase{"vertices 0.04 m apart", {{0, 0}, {0.04f, 0}, {0, 0.04f}}, false, true},
        PolygonCase{"welded by Box2D", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false, false},
        PolygonCase{"not a number", {{0, 0}, {NAN, 0}, {0, 1}}, false, false},
        PolygonCase{"sliver", {{0, 0}, {1, 0}, {2, 1e-7f}}, false, false}));

}  // namespace
}  // namespace cf::test

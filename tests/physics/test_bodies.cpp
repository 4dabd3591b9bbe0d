// Bodies of every shape kind, node/body sync in both directions, rescaling.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "runtime/LHNode.h"
#include "runtime/physics/LHPhysicsDescription.h"
#include "runtime/physics/LHPhysicsProtocol.h"
#include "tests/physics/PhysicsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedContentScale.h"
#include "tests/support/ScopedResourceRoot.h"

namespace cf::test {
namespace {

// Loads small scenes and checks the Box2D bodies made from them: the fixtures each shape kind
// yields, how node and body poses follow each other, and what a scale change does to existing
// fixtures. Tests look nodes up by name in a scene document, or add a GeometryCarrier or LHNode of
// their own and load its physics from a ValueMap. Expected values rest on 32 points to a metre,
// with y up and angles counter-clockwise on the Box2D side. Several rescaling tests hold on to
// shape pointers across the scale call, so they rely on fixtures being reshaped in place.
struct KindCase {
  const char* node;
  std::vector<b2Shape::Type> fixtures;
  const char* shapeName;
  int shapeId;
};
// GoogleTest finds PrintTo() by argument-dependent lookup, so it has to stay in the namespace of
// its parameter type. Without it a failing case would be shown as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.node;
}

class EveryShapeKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryShapeKind, BuildsTheFixturesOfItsKind) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  const KindCase& k = GetParam();
  b2Body* body = bodyOf(scene.get(), k.node);
  ASSERT_TRUE(body) << k.node;
  EXPECT_EQ(body->GetType(), b2_dynamicBody);
  // The body's user data holds the node as a Node pointer. The cast back must name that same type,
  // because a class with several bases can have a different address for each of them.
  EXPECT_EQ(reinterpret_cast<Node*>(body->GetUserData().pointer), nodeNamed(scene.get(), k.node));
  auto fixtures = fixturesOf(body);
  ASSERT_EQ(fixtures.size(), k.fixtures.size());
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    EXPECT_EQ(fixtures[i]->GetType(), k.fixtures[i]);
    LHBodyShape* shape = LHBodyShape::shapeForb2Fixture(fixtures[i]);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->getShapeName(), k.shapeName);
    EXPECT_EQ(shape->getShapeID(), k.shapeId);
    EXPECT_FLOAT_EQ(fixtures[i]->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(fixtures[i]->GetFriction(), 0.5f);
    EXPECT_EQ(fixtures[i]->GetFilterData().maskBits, 65535);
    // A positive signed area means counter-clockwise vertices, the winding Box2D expects of a
    // polygon. The y flip from editor to world reverses the winding, so it has to be put right on
    // the way.
    if (k.fixtures[i] == b2Shape::e_polygon) {
      EXPECT_GT(signedArea(*static_cast<b2PolygonShape*>(fixtures[i]->GetShape())), 0.0f);
    }
  }
}

using T = b2Shape::Type;
// The last two kinds have a body but no fixtures. The loop in the test never runs for them, so
// their empty name and id 0 are placeholders that nothing compares.
INSTANTIATE_TEST_SUITE_P(
    Document, EveryShapeKind,
    ::testing::Values(KindCase{"rect", {T::e_polygon}, "rectShape", 1},
                      KindCase{"circle", {T::e_circle}, "circleShape", 2},
                      KindCase{"oval", {T::e_polygon, T::e_polygon}, "ovalShape", 4},
                      KindCase{"traced", {T::e_polygon, T::e_polygon}, "tracedShape", 5},
                      KindCase{"tracedMissing", {}, "", 0}, KindCase{"editorBody", {}, "", 0}),
    [](const auto& info) { return std::string(info.param.node); });

TEST(Bodies, SpritesTakeTheirEditorBodyFromTheSheetFrame) {
  ASSERT_TRUE(initHeadlessDirector(1024, 768));
  ScopedResourceRoot root(std::string(CF_TEST_FIXTURES) + "/physics");
  auto scene = loadScene("sprites.lhplist");
  ASSERT_TRUE(scene);
  auto crate = fixturesOf(bodyOf(scene.get(), "crate"));
  ASSERT_EQ(crate.size(), 2u);
  for (b2Fixture* f : crate) {
    EXPECT_EQ(LHBodyShape::shapeForb2Fixture(f)->getShapeName(), "crateBody");
    EXPECT_GT(signedArea(*static_cast<b2PolygonShape*>(f->GetShape())), 0.0f);
  }
  auto* square = static_cast<b2PolygonShape*>(crate[0]->GetShape());
  ASSERT_EQ(square->m_count, 4);
  // Only the absolute x is compared, as the order of the corners does not matter here: each lies 1
  // m, or 32 points, from the body's origin.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(std::fabs(square->m_vertices[i].x), 1.0f, 1e-5f);
  // Mirrored on x only: document order, still counter-clockwise.
  auto mirrored = fixturesOf(bodyOf(scene.get(), "mirrored"));
  ASSERT_EQ(mirrored.size(), 2u);
  for (b2Fixture* f : mirrored)
    EXPECT_GT(signedArea(*static_cast<b2PolygonShape*>(f->GetShape())), 0.0f);
  auto wheel = fixturesOf(bodyOf(scene.get(), "wheel"));
  ASSERT_EQ(wheel.size(), 1u);
  auto* rim = static_cast<b2CircleShape*>(wheel[0]->GetShape());
  // Both the radius and the centre are turned from points into metres: 20 points become 0.625 m
  // and an offset of 4 points becomes 0.125 m.
  EXPECT_FLOAT_EQ(rim->m_radius, 20.0f / 32);
  EXPECT_FLOAT_EQ(rim->m_p.x, 4.0f / 32);
  EXPECT_EQ(LHBodyShape::shapeForb2Fixture(wheel[0])->getShapeID(), 2);
}

TEST(Bodies, DescriptionNamesTypeFixturesAndShapes) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  EXPECT_EQ(LHPhysicsDescription::describeBodyOfNode(nodeNamed(scene.get(), "oval")),
            "dynamic, 2 fixtures: polygon \"ovalShape\"#4 (4 vertices), "
            "polygon \"ovalShape\"#4 (3 vertices)");
  EXPECT_EQ(LHPhysicsDescription::describeBodyOfNode(nodeNamed(scene.get(), "circle")),
            "dynamic, 1 fixture: circle \"circleShape\"#2 (radius 0.625 m)");
  EXPECT_EQ(LHPhysicsDescription::describeBodyOfNode(nodeNamed(scene.get(), "parent")), "no body");
}

TEST(Bodies, RectangleAndCircleFitTheContentSize) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  auto* box = static_cast<b2PolygonShape*>(fixturesOf(bodyOf(scene.get(), "rect"))[0]->GetShape());
  ASSERT_EQ(box->m_count, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(std::fabs(box->m_vertices[i].x), 1.0f, 1e-5f);  // 64 points wide
    // Half of the 32-point height is 16 points, or 0.5 m, measured from the centre of the box.
    EXPECT_NEAR(std::fabs(box->m_vertices[i].y), 0.5f, 1e-5f);
  }
  auto* circle = fixturesOf(bodyOf(scene.get(), "circle"))[0]->GetShape();
  EXPECT_FLOAT_EQ(circle->m_radius, 20.0f / 32);
}

TEST(Bodies, DocumentPolygonsFlipYAndConvertToMetres) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  // The oval's second polygon is the editor triangle (0,-20) (20,10) (-20,10), y down.
  auto* tri = static_cast<b2PolygonShape*>(fixturesOf(bodyOf(scene.get(), "oval"))[1]->GetShape());
  ASSERT_EQ(tri->m_count, 3);
  float topY = -1e9f;
  for (int i = 0; i < 3; ++i) topY = std::max(topY, tri->m_vertices[i].y);
  // Editor y -20 has to come out as +20 points, 0.625 m. Without the flip the highest vertex would
  // be the one at y 10, giving 0.3125 m, so the maximum alone tells the two apart.
  EXPECT_NEAR(topY, 20.0f / 32, 1e-5f);
}

// A carrier with its own geometry, as shapes and beziers are.
class GeometryCarrier : public Node, public LHNodeProtocol, public LHPhysicsProtocol {
 public:
  // Points are in the node's own space, in points rather than metres. Triangles are a flat list,
  // three entries to each, and an empty list makes the matching getter return false. Both lists
  // must be filled before loadPhysicsFromValueMap() is called.
  std::vector<Vec2> triangles, chain;
  bool closed = false;
  // The body is dealt with here, while the Node and protocol bases still exist; they are destroyed
  // only after this destructor has finished.
  ~GeometryCarrier() override { shouldRemoveBody(); }
  bool physicsTrianglePoints(std::vector<Vec2>& out) const override {
    out = triangles;
    return !triangles.empty();
  }
  bool physicsChainPoints(std::vector<Vec2>& out, bool& isClosed) const override {
    out = chain;
    isClosed = closed;
    return !chain.empty();
  }
  // The node takes the new value first and the body is updated afterwards, so that the update can
  // read the new pose from the node. The rotation and scale setters keep the same order.
  void setPosition(const Vec2& p) override {
    Node::setPosition(p);
    updatePhysicsTransform();
  }
  void setRotation(float d) override {
    Node::setRotation(d);
    updatePhysicsTransform();
  }
  void setScaleX(float s) override {
    Node::setScaleX(s);
    updatePhysicsScale();
  }
  void setScaleY(float s) override {
    Node::setScaleY(s);
    updatePhysicsScale();
  }
  void setScale(float x, float y) override {
    Node::setScale(x, y);
    updatePhysicsScale();
  }
  using Node::setScale;
  // Calls the Node version directly and so goes round the overrides above. A pose written through
  // updatePosition() or updateRotation() is not pushed into the body again.
  void updatePosition(const Vec2& p) override { Node::setPosition(p); }
  void updateRotation(float d) override { Node::setRotation(d); }
};

// Builds the least physics data a body needs. In these tests kind 0 is a box, 1 a circle, 2
// triangles, 3 a chain and 4 oval polygons; these differ from the shape ids in KindCase, where the
// rectangle is 1. The body type follows Box2D, 0 for static and 2 for dynamic, and callers
// overwrite it in the returned map when they need another.
ValueMap physicsOfKind(int kind) {
  return ValueMap{{"shape", Value(kind)},
                  {"type", Value(2)},
                  {"genericFixture", Value(ValueMap{{"name", Value("geo")},
                                                    {"density", Value(1.0f)},
                                                    {"category", Value(1)},
                                                    {"mask", Value(0xffff)}})}};
}

TEST(Bodies, TrianglesOfAShapeNodeBecomeOneFixtureEachAndSliversAreLeftOut) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  RefPtr<GeometryCarrier> carrier = RefPtr<GeometryCarrier>::adopt(new GeometryCarrier());
  carrier->init();
  scene->getGameWorldNode()->addChild(carrier.get());
  // Nine points make three triangles. The first two cover a 32-point square and the third lies
  // wholly on y 0, so it has no area: two fixtures remain, with one warning text in the log.
  carrier->triangles = {{0, 0},  {32, 0}, {0, 32}, {32, 0}, {32, 32},
                        {0, 32}, {0, 0},  {16, 0}, {32, 0}};  // the last one is collinear
  test::LogCapture captured;
  carrier->loadPhysicsFromValueMap(physicsOfKind(2), scene.get());
  std::string out = captured.text();
  auto fixtures = fixturesOf(carrier->getBox2dBody());
  ASSERT_EQ(fixtures.size(), 2u);
  // Stored third point first: the first triangle's vertex 0 is (0, 1) m.
  auto* tri = static_cast<b2PolygonShape*>(fixtures[0]->GetShape());
  EXPECT_EQ(tri->m_count, 3);
  EXPECT_NE(out.find("degenerate triangle"), std::string::npos);
}

struct ChainCase {
  std::vector<Vec2> points;
  bool closed;
  // Counts the vertices of one chain, including the repeated first point of a closed one, so a
  // closed triangle has 4. Zero means that no fixture is expected at all.
  int expectedVertices;
};
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.points.size() << (c.closed ? " points, closed" : " points, open");
}

class ChainPoints : public ::testing::TestWithParam<ChainCase> {};

// Distance is measured from the last point kept, not from the previous point in the list. With x
// values 0, 0.12, -0.05 and 32, the second is dropped; the third is 0.17 from it, which would pass
// the limit of 0.16 point, but only 0.05 from the kept 0. It is dropped too and two vertices
// remain. A closed outline whose last point already repeats the first gets no second closing
// point.
TEST_P(ChainPoints, DropsPointsCloserThanTheSlopAndClosesOnce) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  RefPtr<GeometryCarrier> carrier = RefPtr<GeometryCarrier>::adopt(new GeometryCarrier());
  carrier->init();
  scene->getGameWorldNode()->addChild(carrier.get());
  carrier->chain = GetParam().points;
  carrier->closed = GetParam().closed;
  carrier->loadPhysicsFromValueMap(physicsOfKind(3), scene.get());
  auto fixtures = fixturesOf(carrier->getBox2dBody());
  if (GetParam().expectedVertices == 0) {
    EXPECT_TRUE(fixtures.empty());
    return;
  }
  // One chain each way, the second the first reversed.
  ASSERT_EQ(fixtures.size(), 2u);
  auto* forward = static_cast<b2ChainShape*>(fixtures[0]->GetShape());
  auto* backward = static_cast<b2ChainShape*>(fixtures[1]->GetShape());
  ASSERT_EQ(forward->m_count, GetParam().expectedVertices);
  ASSERT_EQ(backward->m_count, GetParam().expectedVertices);
  const int n = forward->m_count;
  // A Box2D chain collides on one side only, chosen by the direction of its points. The reversed
  // copy covers the other side, so with 3 vertices index 0 has to match index 2.
  for (int i = 0; i < n; ++i) EXPECT_EQ(forward->m_vertices[i], backward->m_vertices[n - 1 - i]);
}

// 0.1 point is 0.003 m: squared 9.8e-6 m², below the 2.5e-5 m² threshold.
INSTANTIATE_TEST_SUITE_P(
    Table, ChainPoints,
    ::testing::Values(ChainCase{{{0, 0}, {0.1f, 0}, {32, 0}, {64, 0}}, false, 3},
                      ChainCase{{{0, 0}, {32, 0}, {32, 32}}, true, 4},
                      ChainCase{{{0, 0}, {32, 0}, {32, 32}, {0, 0}}, true, 4},
                      ChainCase{{{0, 0}, {0.1f, 0}}, false, 0},
                      // far from the point before it (dropped) but too close to the last kept
                      // one: Box2D would assert on that pair
                      ChainCase{{{0, 0}, {0.12f, 0}, {-0.05f, 0}, {32, 0}}, false, 2}));

struct TwoSidedCase {
  const char* what;
  std::vector<Vec2> points;  // relative to the carrier, y up
  bool closed;
};
void PrintTo(const TwoSidedCase& c, std::ostream* os) {
  *os << c.what;
}

class TwoSidedChains : public ::testing::TestWithParam<TwoSidedCase> {};

// A static line or outline holds a box dropped onto its top and a box thrown
// up against its bottom, whichever way its points run.
TEST_P(TwoSidedChains, HoldBodiesFromAboveAndBelow) {
  const TwoSidedCase& c = GetParam();
  float top = -1e9f, bottom = 1e9f;
  // The extremes give the surfaces the box should meet: both are 0 for a level line, while the
  // outlines have their top at 0 and their bottom at -60.
  for (Vec2 p : c.points) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
  const Vec2 origin(512, 300);
  // Each direction gets a new scene, so a box left resting from the first run cannot disturb the
  // second.
  for (float side : {1.0f, -1.0f}) {
    auto scene = loadScene("shapes.lhplist");
    ASSERT_TRUE(scene);
    LHGameWorldNode* layer = scene->getGameWorldNode();
    RefPtr<GeometryCarrier> line = RefPtr<GeometryCarrier>::adopt(new GeometryCarrier());
    line->init();
    layer->addChild(line.get());
    line->setPosition(origin);
    // The geometry has to be set before the physics is loaded, since the fixtures are built from
    // what physicsChainPoints() returns at that time.
    line->chain = c.points;
    line->closed = c.closed;
    ValueMap lineBody = physicsOfKind(3);
    lineBody["type"] = Value(0);
    line->loadPhysicsFromValueMap(lineBody, scene.get());

    LHNode* box = LHNode::createWithName("box");
    box->setContentSize(Size(32, 32));
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->addChild(box);
    const float edge = side > 0 ? top : bottom;
    // The box's centre starts 40 points beyond the edge. Half its height is 16, which leaves a gap
    // of 24 points to cross, so it begins clear of the line.
    box->setPosition(origin + Vec2(0, edge + side * 40));
    ValueMap boxBody = physicsOfKind(0);
    boxBody["gravityScale"] = Value(1.0f);
    box->loadPhysicsFromValueMap(boxBody, scene.get());
    // For side -1 gravity points up, so the box starting below is pressed against the underside
    // just as the other one is pressed onto the top.
    scene->setGlobalGravity(Vec2(0, -10 * side));

    for (int i = 0; i < 120; ++i) stepFrame(scene.get());
    // Converts the body's height to points relative to the line. At rest the centre is half a box
    // from the edge: 16 above the top, or -60 - 16 = -76 under an outline.
    const float y = box->getBox2dBody()->GetPosition().y * 32 - origin.y;
    if (side > 0)
      EXPECT_NEAR(y, top + 16, 1.0f) << "dropped onto the top";
    else
      EXPECT_NEAR(y, bottom - 16, 1.0f) << "thrown up against the bottom";
  }
}

// Each line and outline appears with its points in both orders, because a single one-sided chain
// would hold the box in one order and let it through in the other.
INSTANTIATE_TEST_SUITE_P(
    Directions, TwoSidedChains,
    ::testing::Values(
        TwoSidedCase{"line drawn left to right", {{-200, 0}, {-60, 0}, {60, 0}, {200, 0}}, false},
        TwoSidedCase{"line drawn right to left", {{200, 0}, {60, 0}, {-60, 0}, {-200, 0}}, false},
        TwoSidedCase{
            "outline drawn clockwise", {{-200, 0}, {200, 0}, {200, -60}, {-200, -60}}, true},
        TwoSidedCase{"outline drawn counter-clockwise",
                     {{-200, 0}, {-200, -60}, {200, -60}, {200, 0}},
                     true}),
    NamedByWhat());

TEST(Bodies, EditorCircleRadiusIgnoresNodeScaleAndHonoursContentScale) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  // An optional lets the content scale end before the scope does: both shapes are built at two
  // pixels a point, and reset() restores the scale before any assertion can leave the test.
  std::optional<ScopedContentScale> twoPixelsAPoint(std::in_place, 2.0f);
  b2Body* body = bodyOf(scene.get(), "editorBody");
  Node* node = nodeNamed(scene.get(), "editorBody");
  ValueMap circle{{"name", Value("wheel")},
                  {"radius", Value(20.0f)},
                  {"center", Value("{8,8}")},
                  {"density", Value(1.0f)}};
  // The trailing 3, 3 is the node scale. It moves the centre, 8 / 2 * 3 / 32 = 0.375 m, but leaves
  // the radius at 20 / 2 / 32 = 0.3125 m. The hull below uses scale 1, so its 32 pixels become 16
  // points, 0.5 m.
  LHBodyShape* shape = LHBodyShape::createWithValueMap(circle, body, node, scene.get(), 3, 3);
  ValueMap poly{{"name", Value("hull")},
                {"points", Value(ValueVector{Value(ValueVector{
                               Value("{-32,-32}"), Value("{32,-32}"), Value("{32,32}")})})}};
  LHBodyShape* hull = LHBodyShape::createWithValueMap(poly, body, node, scene.get(), 1, 1);
  twoPixelsAPoint.reset();
  ASSERT_TRUE(shape && hull);
  ASSERT_EQ(shape->getFixtures().size(), 1u);
  b2CircleShape* c = static_cast<b2CircleShape*>(shape->getFixtures()[0]->GetShape());
  EXPECT_FLOAT_EQ(c->m_radius, 0.3125f);
  EXPECT_FLOAT_EQ(c->m_p.x, 8.0f / 2 * 3 / 32);
  EXPECT_FLOAT_EQ(c->m_p.y, -8.0f / 2 * 3 / 32);
  ASSERT_EQ(hull->getFixtures().size(), 1u);
  auto* p = static_cast<b2PolygonShape*>(hull->getFixtures()[0]->GetShape());
  for (int i = 0; i < p->m_count; ++i) EXPECT_NEAR(std::fabs(p->m_vertices[i].x), 0.5f, 1e-5f);
}

TEST(Bodies, NodeMovesAndTurnsItsBody) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  Node* node = nodeNamed(scene.get(), "rect");
  b2Body* body = bodyOf(scene.get(), "rect");
  // Put to sleep on purpose: the last check shows that moving the node wakes the body, which a
  // body already awake could not prove.
  body->SetAwake(false);
  node->setPosition(Vec2(100, 200));
  node->setRotation(30);
  EXPECT_NEAR(body->GetPosition().x, 100.0f / 32, 1e-5f);
  EXPECT_NEAR(body->GetPosition().y, 200.0f / 32, 1e-5f);
  // Node rotation is in degrees and clockwise, the body's angle in radians and counter-clockwise,
  // hence the minus sign: 30 degrees become about -0.524.
  EXPECT_NEAR(body->GetAngle(), -30.0f * 0.017453292f, 1e-5f);
  EXPECT_TRUE(body->IsAwake());
}

TEST(Bodies, BodyIsReadBackAsTheContentCentre) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  // Anchor (0,0) at (614.4, 384): the body sits at the anchor, the node is
  // then placed so that the body is the centre of its 64x32 content.
  Node* anchored = nodeNamed(scene.get(), "anchored");
  b2Body* body = bodyOf(scene.get(), "anchored");
  EXPECT_NEAR(body->GetPosition().x * 32, 614.4f, 1e-3f);
  stepFrame(scene.get(), 0);
  EXPECT_NEAR(anchored->getPosition().x, 614.4f - 32, 1e-3f);
  EXPECT_NEAR(anchored->getPosition().y, 384.0f - 16, 1e-3f);
  // A centred child of a turned parent keeps its pose through the round trip.
  Node* child = nodeNamed(scene.get(), "child");
  EXPECT_NEAR(child->getPosition().x, 50.0f + 51.2f, 1e-3f);
  EXPECT_NEAR(child->getPosition().y, 50.0f, 1e-3f);
  EXPECT_NEAR(child->getRotation(), 10.0f, 1e-3f);
  // The body has no parent, so its angle is the sum down the node tree: the child's own 10 degrees
  // and 90 from its parent, negated. The node itself must still read 10.
  EXPECT_NEAR(bodyOf(scene.get(), "child")->GetAngle(), -100.0f * 0.017453292f, 1e-5f);
}

TEST(Bodies, MirroredScaleKeepsPolygonsCounterClockwise) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  Node* node = nodeNamed(scene.get(), "oval");
  auto fixtures = fixturesOf(bodyOf(scene.get(), "oval"));
  // The vertices are copied because the scale call below changes the same polygon shapes that the
  // fixture pointers lead to.
  std::vector<std::vector<b2Vec2>> before;
  for (b2Fixture* f : fixtures) {
    auto* p = static_cast<b2PolygonShape*>(f->GetShape());
    before.emplace_back(p->m_vertices, p->m_vertices + p->m_count);
  }
  node->setScaleX(-2.0f);
  for (std::size_t k = 0; k < fixtures.size(); ++k) {
    auto* p = static_cast<b2PolygonShape*>(fixtures[k]->GetShape());
    EXPECT_GT(signedArea(*p), 0.0f) << "polygon " << k;
    ASSERT_EQ(p->m_count, static_cast<int>(before[k].size()));
    // Every old vertex has its mirror image, twice as far out, in the new set.
    for (const b2Vec2& v : before[k]) {
      // Looks for the vertex anywhere in the new set, as keeping the winding after a mirror means
      // the order has to change. An old vertex at x 0.5 must turn up at x -1 with the same y.
      bool found = false;
      for (int i = 0; i < p->m_count; ++i)
        found |= std::fabs(p->m_vertices[i].x + 2 * v.x) < 1e-4f &&
                 std::fabs(p->m_vertices[i].y - v.y) < 1e-4f;
      EXPECT_TRUE(found) << "(" << v.x << "," << v.y << ")";
    }
  }
  // The stored scale keeps its sign. It is what the next scale change is measured against, so
  // losing the minus would mirror the polygons wrongly later.
  EXPECT_EQ(dynamic_cast<LHPhysicsProtocol*>(node)->getPreviousScale(), Vec2(-2, 1));
}

TEST(Bodies, RescalingBoxesAndCircles) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  nodeNamed(scene.get(), "rect")->setScaleX(2.0f);
  auto* box = static_cast<b2PolygonShape*>(fixturesOf(bodyOf(scene.get(), "rect"))[0]->GetShape());
  for (int i = 0; i < box->m_count; ++i) EXPECT_NEAR(std::fabs(box->m_vertices[i].x), 2.0f, 1e-5f);
  nodeNamed(scene.get(), "circle")->setScale(-2.0f, 2.0f);
  auto* circle = fixturesOf(bodyOf(scene.get(), "circle"))[0]->GetShape();
  EXPECT_FLOAT_EQ(circle->m_radius, 2 * 20.0f / 32);  // mirrored: still positive
  EXPECT_EQ(static_cast<b2CircleShape*>(circle)->m_p, b2Vec2(0, 0));
}

TEST(Bodies, NearZeroScaleIsRefusedAndTheNextScaleStartsFromTheLastGoodOne) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  Node* node = nodeNamed(scene.get(), "rect");
  auto* box = static_cast<b2PolygonShape*>(fixturesOf(bodyOf(scene.get(), "rect"))[0]->GetShape());
  test::LogCapture captured;
  node->setScaleY(0.005f);
  std::string out = captured.text();
  EXPECT_NE(out.find("WARNING - SCALE Y value CANNOT BE 0 - BODY WILL NOT GET SCALED."),
            std::string::npos);
  for (int i = 0; i < box->m_count; ++i) EXPECT_NEAR(std::fabs(box->m_vertices[i].y), 0.5f, 1e-5f);
  // Scaling is relative to the last accepted scale, here 1, so 0.5 m becomes 1 m. Had the refused
  // 0.005 been stored, the factor would be 2 / 0.005 = 400 and the box would reach 200 m.
  node->setScaleY(2.0f);
  for (int i = 0; i < box->m_count; ++i) EXPECT_NEAR(std::fabs(box->m_vertices[i].y), 1.0f, 1e-5f);
}

// Every fixture's geometry, in creation order, for before/after comparisons.
std::vector<std::vector<float>> geometryOf(b2Body* body) {
  std::vector<std::vector<float>> out;
  for (b2Fixture* f : fixturesOf(body)) {
    std::vector<float> g;
    if (f->GetType() == b2Shape::e_circle) g.push_back(f->GetShape()->m_radius);
    if (f->GetType() == b2Shape::e_polygon) {
      auto* p = static_cast<b2PolygonShape*>(f->GetShape());
      for (int i = 0; i < p->m_count; ++i)
        g.insert(g.end(), {p->m_vertices[i].x, p->m_vertices[i].y});
    }
    // A fixture that is neither circle nor polygon still adds an empty entry, so a change in the
    // number of fixtures shows up in the comparison.
    out.push_back(g);
  }
  return out;
}

struct RefusedScaleCase {
  const char* what;
  ValueMap physics;
  Size size;
};
void PrintTo(const RefusedScaleCase& c, std::ostream* os) {
  *os << c.what;
}

class RefusedScale : public ::testing::TestWithParam<RefusedScaleCase> {};

// A scale that one fixture cannot take changes none of them and is not the
// baseline of the next one: scaling back to 1 restores the body exactly.
TEST_P(RefusedScale, LeavesEveryFixtureAndTheBaselineAsTheyWere) {
  auto scene = loadScene("shapes.lhplist");
  ASSERT_TRUE(scene);
  LHNode* node = LHNode::createWithName("thin");
  node->setContentSize(GetParam().size);
  scene->getGameWorldNode()->addChild(node);
  node->setPosition(Vec2(300, 300));
  node->loadPhysicsFromValueMap(GetParam().physics, scene.get());
  b2Body* body = node->getBox2dBody();
  const auto before = geometryOf(body);
  // Without any fixtures, the comparisons below would match two empty lists and pass without
  // testing anything.
  ASSERT_FALSE(before.empty());
  test::LogCapture captured;
  node->setScaleX(0.015f);
  std::string out = captured.text();
  EXPECT_NE(out.find("node \"thin\""), std::string::npos) << out;
  EXPECT_EQ(geometryOf(body), before);
  EXPECT_EQ(node->getPreviousScale(), Vec2(1, 1));
  // With the baseline still at 1 this is a factor of 1. If 0.015 had been kept as the baseline,
  // the untouched fixtures would now grow about 67 times.
  node->setScaleX(1.0f);
  EXPECT_EQ(geometryOf(body), before);
}

// Takes the map by value and returns the changed copy, so it can wrap physicsOfKind() inside the
// case table. Each polygon is a list of "{x,y}" strings in editor points.
ValueMap withOval(ValueMap physics, ValueVector polygons) {
  physics["ovalShape"] = Value(std::move(polygons));
  return physics;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedScale,
                         ::testing::Values(
                             // 0.125 m radius x 0.015 is below Box2D's smallest radius.
                             RefusedScaleCase{"small circle", physicsOfKind(1), Size(8, 8)},
                             // The big square could shrink, the 2-point one would weld away.
                             RefusedScaleCase{
                                 "oval with a tiny polygon",
                                 withOval(physicsOfKind(4),
                                          {Value(ValueVector{Value("{-32,-32}"), Value("{32,-32}"),
                                                             Value("{32,32}"), Value("{-32,32}")}),
                                           Value(ValueVector{Value("{0,0}"), Value("{2,0}"),
                                                             Value("{2,2}"), Value("{0,2}")})}),
                                 Size(64, 64)}),
                         NamedByWhat());

// A shelf grown while static or asleep catches a box falling where it grew.
TEST(Bodies, GrownShelfCollidesAtItsNewSizeAtOnce) {
  for (int type : {0, 2}) {
    auto scene = loadScene("shapes.lhplist");
    ASSERT_TRUE(scene);
    LHGameWorldNode* layer = scene->getGameWorldNode();
    // Size, anchor and position are set before the physics is loaded, because the box fixture is
    // fitted to the content size. Rotation is fixed for dynamic bodies, so the box landing 120
    // points off the shelf's centre cannot tip it.
    auto add = [&](const char* name, Vec2 at, Size size, int bodyType, float gravityScale) {
      LHNode* n = LHNode::createWithName(name);
      n->setContentSize(size);
      n->setAnchorPoint(Vec2(0.5f, 0.5f));
      layer->addChild(n);
      n->setPosition(at);
      ValueMap physics = physicsOfKind(0);
      physics["type"] = Value(bodyType);
      physics["gravityScale"] = Value(gravityScale);
      physics["allowSleep"] = Value(true);
      physics["fixedRotation"] = Value(bodyType == 2);
      n->loadPhysicsFromValueMap(physics, scene.get());
      return n;
    };
    LHNode* shelf = add("shelf", Vec2(512, 300), Size(64, 16), type, 0.0f);
    // The box spans x 624 to 640. The shelf first ends at 544, so the box would fall past it; only
    // the grown shelf, from 352 to 672, lies beneath it.
    LHNode* box = add("box", Vec2(632, 360), Size(16, 16), 2, 1.0f);
    scene->setGlobalGravity(Vec2(0, -10));
    // Sleep comes before the scale change so that the shelf is not already being simulated when
    // its fixture grows.
    shelf->getBox2dBody()->SetAwake(false);
    shelf->setScaleX(5.0f);  // now 320 points wide: it reaches x = 672
    for (int i = 0; i < 60; ++i) stepFrame(scene.get());
    // The gap is taken between the two bodies rather than from a fixed height, since the dynamic
    // shelf may be pushed down. Resting contact is 8 + 8 = 16 points, and a box that fell through
    // would give a negative value.
    const float gap =
        (box->getBox2dBody()->GetPosition().y - shelf->getBox2dBody()->GetPosition().y) * 32;
    // Resting on it (16 points between centres), or riding the pushed
    // sleeping shelf down; never through it.
    EXPECT_GT(gap, 15.0f) << (type == 0 ? "static shelf" : "sleeping shelf");
  }
}

}  // namespace
}  // namespace cf::test

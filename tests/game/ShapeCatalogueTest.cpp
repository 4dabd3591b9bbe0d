// The shape catalogue: names, points, families and the small helpers the
// level scene leans on.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "game/Utility.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHPhysicsProtocol.h"
#include "tests/support/FixtureScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

Utility* u() {
  return Utility::GetInstance();
}

// A canonical name is found anywhere inside the node's name, so a prefix as in "bigshapePentagon"
// and a suffix as in "shapeBoxLeft2" both fall away. The result is the text "NULL" when nothing
// matches. Most grey shapes have a name but no points, while the grey stars score 10000.
TEST(ShapeCatalogue, NodeNamesGiveCanonicalNamesAndPoints) {
  struct Case {
    const char* nodeName;
    const char* canonical;
    int points;  // -1: no points, logged
  };
  const Case cases[] = {
      {"shapeBoxLeft2", "shapeBox", 1000},
      {"shapePlus", "shapePlus", 1400},
      {"shapeTriangle3", "shapeTriangle", 1500},
      {"shapeStarFilled", "shapeStarFilled", 10000},
      {"bigshapePentagon", "shapePentagon", 1250},
      {"barSmall_1", "barSmall", 1100},
      {"barMedium", "barMedium", 1100},
      {"shapeCircle", "shapeCircle", 1500},
      {"shapeStarGrey1", "shapeStarGrey", 10000},
      {"pentagan_gray", "pentagan_gray", -1},
      {"square_gray", "square_gray", -1},
      {"trangle_gray2", "trangle_gray", -1},
      {"circle_gray", "circle_gray", -1},
      {"plus_gray", "plus_gray", -1},
      {"extraShape", "extraShape", 1200},
      {"extra_shape_grey", "extra_shape_grey", -1},
      {"trangle_yellow", "trangle_yellow", 1500},
      {"square_yellow", "square_yellow", 1000},
      {"plus_yellow", "plus_yellow", 1400},
      {"pentagan_yellow", "pentagan_yellow", 1250},
      {"circle_yellow", "circle_yellow", 1500},
      {"extra_shape_yellow1", "extra_shape_yellow", 1200},
      {"star_gray", "star_gray", 10000},
      // Case-sensitive, and the whole canonical name is needed.
      {"myPentagon", "NULL", -1},
      {"ShapeBox", "NULL", -1},
      {"", "NULL", -1},
      // Two names in one: the earlier row names it; the scoring rules have
      // their own order (the star is tested before the box).
      {"shapeCircle_on_shapeBox", "shapeBox", 1000},
      {"shapeBox_shapeStarFilled", "shapeBox", 10000},
  };
  for (const Case& c : cases) {
    RefPtr<Node> node = RefPtr<Node>::adopt(new Node());
    node->setName(c.nodeName);
    // A new capture for each case keeps the count to this one node, so exactly one line is
    // expected where points are missing and none elsewhere.
    test::LogCapture log;
    EXPECT_EQ(u()->isShape(node.get()), c.canonical) << c.nodeName;
    EXPECT_EQ(u()->ShapeScore(node.get()), c.points) << c.nodeName;
    EXPECT_EQ(log.count("Shape Score Missing"), c.points < 0 ? 1u : 0u) << c.nodeName;
  }
}

// Names are compared whole here, unlike in isShape, so callers need the canonical name:
// "shapeBoxLeft" has no family. Stars and bars do not match even themselves. Neither does "NULL",
// so two nodes that isShape does not recognise are never taken for a pair.
TEST(ShapeCatalogue, FamiliesJoinColoursOfOneShapeOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"shapeBox", "square_yellow", true},
      {"square_gray", "shapeBox", true},
      {"pentagan_yellow", "shapePentagon", true},
      {"trangle_gray", "trangle_yellow", true},
      {"circle_gray", "shapeCircle", true},
      {"plus_yellow", "shapePlus", true},
      {"extra_shape_grey", "extraShape", true},
      {"shapeTriangle", "shapeTriangle", true},
      {"shapeBox", "shapePlus", false},
      {"circle_yellow", "extra_shape_yellow", false},
      {"shapeStarFilled", "shapeStarFilled", false},
      {"barSmall", "barSmall", false},
      {"NULL", "NULL", false},
      {"shapeBoxLeft", "shapeBox", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(u()->isShapeOfSameFamiliy(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// A boundary needs its exact name, so a numbered copy or another letter case does not count. A
// null node is answered with false.
TEST(ShapeCatalogue, BoundariesAreKnownByTheirExactNames) {
  const std::pair<const char*, bool> cases[] = {
      {"LHPhysicsTopBoundary", true},
      {"LHPhysicsRightBoundary", true},
      {"LHPhysicsBottomBoundary", true},
      {"LHPhysicsLeftBoundary", true},
      {"LHPhysicsTopBoundary2", false},
      {"lhphysicsleftboundary", false},
      {"shapeBox", false},
  };
  for (const auto& [name, boundary] : cases) {
    RefPtr<Node> node = RefPtr<Node>::adopt(new Node());
    node->setName(name);
    EXPECT_EQ(u()->isBoundary(node.get()), boundary) << name;
  }
  EXPECT_FALSE(u()->isBoundary(nullptr));
}

// Zones 0 to 3 have a colour of their own. A zone on either side of that range, 4 or -1, gives
// black and one log line.
TEST(ShapeCatalogue, ZoneColoursAndTheirFallback) {
  const std::pair<int, Color3B> cases[] = {
      {0, {255, 1, 1}}, {1, {254, 96, 0}}, {2, {46, 1, 212}},
      {3, {7, 98, 0}},  {4, {0, 0, 0}},    {-1, {0, 0, 0}},
  };
  for (const auto& [zone, colour] : cases) {
    test::LogCapture log;
    Color3B got = u()->Get321ColorCode(zone);
    EXPECT_TRUE(got.r == colour.r && got.g == colour.g && got.b == colour.b) << zone;
    EXPECT_EQ(log.count("Invalid Zone Id"), zone >= 0 && zone <= 3 ? 0u : 1u) << zone;
  }
}

TEST(ShapeCatalogue, NumbersAsTextAndRandomNumbersInRange) {
  EXPECT_EQ(u()->stringFromInt(-5), "-5");
  EXPECT_EQ(u()->stringFromInt(0), "0");
  // The lowest int has no positive counterpart, so a conversion that first negates its argument
  // would overflow here.
  EXPECT_EQ(u()->stringFromInt(INT_MIN), "-2147483648");

  // With a fixed seed the 400 draws are the same on every run, so finding all four values cannot
  // fail by bad luck. The range excludes its upper end: 4 allows 0 to 3, and 1 allows only 0.
  setRandomSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int r = u()->GetRandomNumber(4);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 4);
    seen.insert(r);
    ASSERT_EQ(u()->GetRandomNumber(1), 0);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(u()->GetRandomNumber(0), 0) << "no range: 0, not a division by zero";
}

// The rectangle is centred on the position: 40 by 20 around (100, 50) spans x from 80 to 120 and y
// from 40 to 60. The corners count as inside. The point (130, 50) shows that scale is ignored,
// since a width of 120 would contain it.
TEST(ShapeCatalogue, ContainsPointUsesTheUnscaledRectangleEdgesIncluded) {
  RefPtr<Node> node = RefPtr<Node>::adopt(new Node());
  node->setPosition(100, 50);
  node->setContentSize(Size(40, 20));
  node->setScale(3);  // ignored, as is rotation
  node->setRotation(45);
  const std::pair<Vec2, bool> cases[] = {
      {{80, 40}, true},       {{120, 60}, true},      {{100, 50}, true},
      {{120.01f, 50}, false}, {{100, 39.99f}, false}, {{130, 50}, false},
  };
  for (const auto& [p, inside] : cases)
    EXPECT_EQ(u()->IsNodeConatainsPoint(node.get(), p), inside) << p.x << "," << p.y;
}

// Three boxes beside a "waterLevel" node: one below it, one level with it,
// one above it (rest.lhplist).
class AtRestTest : public test::FixtureSceneTest {
 protected:
  AtRestTest() : FixtureSceneTest("game", "rest.lhplist") {}
  void SetUp() override {
    FixtureSceneTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function. Without this check the
    // lookup below would go on with a scene that may not be loaded.
    if (HasFatalFailure()) return;
    water_ = node("waterLevel");
    ASSERT_NE(water_, nullptr);
  }
  // Sets the velocity straight on the Box2D body and returns the node that belongs to it. The
  // tests do not step the world afterwards, so gravity and contacts have no chance to change the
  // value before it is read. A missing body fails the test but does not stop it.
  Node* withVelocity(const char* name, b2Vec2 v) {
    b2Body* body = bodyOf(name);
    EXPECT_NE(body, nullptr) << name;
    if (body) body->SetLinearVelocity(v);
    return node(name);
  }
  Node* water_ = nullptr;
};

// Each axis is judged by itself: {-0.009, 0.009} is a speed of about 0.0127 m/s, yet it counts as
// at rest. The limit is exclusive, so 0.01 on one axis is already too fast. A NaN velocity is not
// at rest, nor is a motionless shape at the same height as the reference.
TEST_F(AtRestTest, OnlyAShapeBelowTheReferenceAndSlowerThanOneCentimetrePerSecond) {
  struct Case {
    const char* node;
    b2Vec2 velocity;  // m/s
    bool atRest;
  };
  const Case cases[] = {
      {"shapeBoxBelow", {0, 0}, true},
      {"shapeBoxBelow", {0.009f, 0}, true},
      {"shapeBoxBelow", {-0.009f, 0.009f}, true},
      {"shapeBoxBelow", {0.01f, 0}, false},
      {"shapeBoxBelow", {0, -0.01f}, false},
      {"shapeBoxBelow", {0, NAN}, false},
      {"shapeBoxLevel", {0, 0}, false},
      {"shapeBoxAbove", {0, 0}, false},
  };
  for (const Case& c : cases) {
    Node* shape = withVelocity(c.node, c.velocity);
    EXPECT_EQ(u()->isVelocityVeryLow(shape, water_, false), c.atRest)
        << c.node << " at " << c.velocity.x << "," << c.velocity.y;
    // The same shape is asked again with the third argument switched, and the answer has to stay
    // the same in every case.
    EXPECT_EQ(u()->isVelocityVeryLow(shape, water_, true), c.atRest) << "the flag changes nothing";
  }
  EXPECT_FALSE(u()->isVelocityVeryLow(withVelocity("shapeBoxBelow", {0, 0}), nullptr, false))
      << "no reference: never at rest";
}

}  // namespace
}  // namespace cf

namespace cf {
namespace {

// The particle images are drawn by the content build; without them the
// effects still run, with one log line naming the missing image.
TEST(ParticleEffects, BurstAndBubblesRunWithoutTheirImages) {
  ASSERT_TRUE(initHeadlessDirector(1024, 768));
  test::TempDir emptyRoot;
  RefPtr<Node> parent = RefPtr<Node>::adopt(new Node());

  test::LogCapture log;
  ParticleSystem* burst = nullptr;
  ParticleSystem* bubbles = nullptr;
  {
    // The empty root is in force only while the effects are created, which is when the missing
    // images have to be reported.
    test::ScopedResourceRoot empty(emptyRoot.path());
    burst = u()->EmittParticleEffect({512, 384}, parent.get());
    bubbles = u()->EmittParticleSnow({300, 20}, parent.get());
  }
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(bubbles, nullptr);
  EXPECT_EQ(log.count("Particles/star.png"), 1u);
  EXPECT_EQ(log.count("Images/hd/bubble.png"), 1u);

  EXPECT_EQ(burst->getParent(), parent.get());
  EXPECT_EQ(burst->getLocalZOrder(), 10);
  EXPECT_EQ(burst->getPosition(), Vec2(512, 384));
  EXPECT_EQ(bubbles->getPosition(), Vec2(300, 20));
  // The rate is the particle count divided by the life, 100 / 15 or about 6.7 a second, so new
  // bubbles replace the old ones at the pace they die.
  EXPECT_FLOAT_EQ(bubbles->getEmissionRate(), 100.0f / 15.0f);
  EXPECT_GT(bubbles->getGravity().y, 0) << "bubbles rise";

  // The burst leaves its parent during update, which may drop the last other reference to it. This
  // one keeps the object alive, so the loop condition and the check after it can still call
  // getParent.
  RefPtr<ParticleSystem> keep(burst);
  // At most 200 steps of 1/60 s, about 3.3 seconds, which is ample for particles that live half a
  // second. The bound turns a burst that never ends into a failed check rather than a hang.
  for (int i = 0; i < 200 && burst->getParent(); ++i) burst->update(1.0f / 60.0f);
  EXPECT_EQ(burst->getParent(), nullptr) << "the burst removes itself once its last particle died";
  // No main loop runs in this test to empty the autorelease pool between frames, so it is cleared
  // by hand.
  AutoreleasePool::getInstance()->clear();
}

// Read back every setting the two effects own, including the colour and life
// spreads the engine's presets bring: a spread left in place tints the grey
// stars at random or keeps a few alive for seconds.
TEST(ParticleEffects, BurstAndBubblesCarryTheirTunedSettings) {
  ASSERT_TRUE(initHeadlessDirector(1024, 768));
  RefPtr<Node> parent = RefPtr<Node>::adopt(new Node());
  test::LogCapture quiet;
  // Both effects are read as they come from Utility, before any update, so the table holds their
  // settings and not the state of a running system.
  ParticleSystem* burst = u()->EmittParticleEffect({512, 384}, parent.get());
  ParticleSystem* bubbles = u()->EmittParticleSnow({300, 20}, parent.get());
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(bubbles, nullptr);

  const float grey = 162.0f / 255.0f;
  const Color4F& s = burst->getStartColor();
  const Color4F& sv = burst->getStartColorVar();
  const Color4F& e = burst->getEndColor();
  const Color4F& ev = burst->getEndColorVar();
  const Color4F& bs = bubbles->getStartColor();
  const Color4F& bsv = bubbles->getStartColorVar();
  // One row for each setting, with a label for the failure message. The particle counts are cast
  // to float so that they fit the same table.
  const struct {
    const char* setting;
    float actual, expected;
  } cases[] = {
      {"burst particles", float(burst->getTotalParticles()), 100},
      {"burst speed", burst->getSpeed(), 200},
      {"burst start size", burst->getStartSize(), 25},
      {"burst start size variance", burst->getStartSizeVar(), 15},
      {"burst life", burst->getLife(), 0.5f},
      {"burst life variance", burst->getLifeVar(), 0},
      {"burst start r", s.r, grey},
      {"burst start g", s.g, grey},
      {"burst start b", s.b, grey},
      {"burst start a", s.a, 1},
      {"burst end r", e.r, grey},
      {"burst end g", e.g, grey},
      {"burst end b", e.b, grey},
      {"burst end a", e.a, 1},
      {"burst start colour variance", sv.r + sv.g + sv.b + sv.a, 0},
      {"burst end colour variance", ev.r + ev.g + ev.b + ev.a, 0},
      {"bubble particles", float(bubbles->getTotalParticles()), 100},
      {"bubble life", bubbles->getLife(), 15},
      {"bubble life variance", bubbles->getLifeVar(), 1},
      {"bubble gravity x", bubbles->getGravity().x, 0},
      {"bubble gravity y", bubbles->getGravity().y, 20},
      {"bubble speed", bubbles->getSpeed(), 40},
      {"bubble speed variance", bubbles->getSpeedVar(), 10},
      {"bubble start r", bs.r, 0.9f},
      {"bubble start g", bs.g, 0.9f},
      {"bubble start b", bs.b, 0.9f},
      {"bubble start r variance", bsv.r, 0},
      {"bubble start g variance", bsv.g, 0},
      {"bubble start b variance", bsv.b, 0.1f},
  };
  // EXPECT_FLOAT_EQ allows a few units of rounding, which values such as 162/255 need. It also
  // lets the loop go on after a mismatch, so one run names every setting that is off.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.setting;
  EXPECT_TRUE(burst->isAutoRemoveOnFinish());
  AutoreleasePool::getInstance()->clear();
}

}  // namespace
}  // namespace cf

// Rope joints: the hanging curve, the rope's length limit under load, cutting
// by the line a finger draws across the scene, and the halves a cut leaves.

#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "runtime/physics/LHDrawNode.h"
#include "runtime/physics/LHRopeJointNode.h"
#include "tests/physics2/Physics2TestSupport.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/ScopedDirector.h"

namespace cf::test {
namespace {

// Counts the cuts the scene is told about.
class CuttingScene : public LHScene {
 public:
  void didCutRopeJoint(LHRopeJointNode* rope) override {
    ++cuts;
    lastCut = rope;
  }
  int cuts = 0;
  LHRopeJointNode* lastCut = nullptr;
};

class RopesTest : public Physics2Test {
 protected:
  void SetUp() override {
    Physics2Test::SetUp();
    auto* scene = new CuttingScene();
    scene_ = RefPtr<LHScene>::adopt(scene);
    ASSERT_TRUE(scene_->initWithContentOfFile(physics2Fixtures() + "ropes.lhplist"));
    AutoreleasePool::getInstance()->clear();
    cutting_ = scene;
  }
  LHRopeJointNode* rope(const char* name) const { return as<LHRopeJointNode>(name); }
  // A finger put down at `from` and lifted at `to` (scene points, y up).
  void swipe(Vec2 from, Vec2 to) {
    RefPtr<Touch> down = RefPtr<Touch>::adopt(new Touch());
    RefPtr<Touch> up = RefPtr<Touch>::adopt(new Touch());
    down->setTouchInfo(0, from);
    up->setTouchInfo(0, to);
    scene_->onTouchesBegan({down.get()}, nullptr);
    scene_->onTouchesEnded({up.get()}, nullptr);
  }
  static float anchorGapPoints(b2Joint* joint) {
    return LHScene::valueFromMeters((joint->GetAnchorA() - joint->GetAnchorB()).Length());
  }

  CuttingScene* cutting_ = nullptr;
};

// Post and bob of "swing" stand at y = 537.6 with x = 307.2 and 512; the
// rope of 300 points sags about 100 points below them.
constexpr float kSwingY = 537.6f;

struct CurveCase {
  const char* name;
  Vec2 a, b;
  float length;
  std::vector<float> xs;  // expected x of every point, in order
  float lowestY;          // expected lowest y
  bool swapped;
};

TEST_F(RopesTest, CurveHangsBelowItsEndsThroughBothOfThem) {
  const std::vector<float> tenths = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  const CurveCase cases[] = {
      {"slack", {0, 0}, {100, 0}, 120, tenths, -29.23f, false},
      // Not longer than the gap: drawn as a taut rope just 0.01 longer.
      {"taut", {0, 0}, {100, 0}, 100, tenths, -0.61f, false},
      {"too short", {0, 0}, {100, 0}, 50, tenths, -0.61f, false},
      // Given right to left: the same points, left to right, and A is not
      // put in front of them.
      {"right to left", {100, 0}, {0, 0}, 120, tenths, -29.23f, true},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    rope::RopePoints line = rope::ropePoints(c.a, c.b, c.length, 10, 0);
    EXPECT_EQ(line.swapped, c.swapped);
    ASSERT_EQ(line.points.size(), c.xs.size());
    float lowest = 0;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_NEAR(line.points[i].x, c.xs[i], 1e-3f) << i;
      lowest = std::min(lowest, line.points[i].y);
    }
    EXPECT_NEAR(lowest, c.lowestY, 0.01f);
    EXPECT_NEAR(line.points[5].y, c.lowestY, 0.01f);  // lowest in the middle
    EXPECT_NEAR(line.points.front().y, 0, 1e-3f);
    EXPECT_NEAR(line.points.back().y, 0, 1e-3f);
  }
}

TEST_F(RopesTest, DrawnRopeSagsBelowTheLineBetweenItsAnchors) {
  LHRopeJointNode* swing = rope("swing");
  ASSERT_NE(swing, nullptr);
  frame();
  LHDrawNode* strip = swing->getWholeDrawNode();
  ASSERT_NE(strip, nullptr);
  ASSERT_GT(strip->getTriangleCount(), 0);
  EXPECT_NE(strip->getTexture(), nullptr);  // "images/1x/tile64.png"
  // The strip is drawn in the rope node's space; compare with the anchors.
  const Vec2 a = swing->getAnchorA(), b = swing->getAnchorB();
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  float lowest = a.y;
  for (Vec2 p : strip->getPositions()) lowest = std::min(lowest, p.y);
  EXPECT_LT(lowest, a.y - 90.0f);
  EXPECT_GT(lowest, a.y - 110.0f);
  // Texture: v runs from 0 at A to the two repetitions along the rope at B.
  float highestV = 0;
  for (Vec2 uv : strip->getTexCoords()) highestV = std::max(highestV, uv.y);
  EXPECT_NEAR(highestV, 2.0f, 0.05f);
}

TEST_F(RopesTest, RopeNeverStretchesPastItsLengthUnderAHeavyLoad) {
  LHRopeJointNode* leash = rope("leash");
  ASSERT_NE(leash, nullptr);
  b2Joint* joint = leash->getJoint();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->GetBodyB(), bodyOf("load"));
  float longest = 0;
  for (int i = 0; i < 180; ++i) {
    frame();
    longest = std::max(longest, anchorGapPoints(joint));
  }
  // Thrown down at 20 m/s it pulls the rope taut, but no further than
  // Box2D's slop allows.
  EXPECT_GT(longest, 195.0f);
  EXPECT_LT(longest, 200.0f + 1.0f);
  EXPECT_NEAR(anchorGapPoints(joint), 200.0f, 1.0f);
}

TEST_F(RopesTest, SwipeAcrossTheMiddleCutsTheRopeIntoTwoWeightedHalves) {
  LHRopeJointNode* swing = rope("swing");
  ASSERT_NE(swing, nullptr);
  ASSERT_NE(swing->getJoint(), nullptr);
  frame();
  Texture2D* texture = swing->getWholeDrawNode()->getTexture();
  const int jointsBefore = jointCount();
  const int bodiesBefore = world()->GetBodyCount();

  swipe({410, 700}, {410, 300});

  EXPECT_EQ(cutting_->cuts, 1);
  EXPECT_EQ(cutting_->lastCut, swing);
  EXPECT_TRUE(swing->isCut());
  EXPECT_EQ(swing->getJoint(), nullptr);
  // Two halves and the link between the bodies replace the rope.
  EXPECT_EQ(jointCount(), jointsBefore - 1 + 3);
  EXPECT_EQ(world()->GetBodyCount(), bodiesBefore + 2);
  b2Joint* halfA = swing->getCutJointA();
  b2Joint* halfB = swing->getCutJointB();
  ASSERT_NE(halfA, nullptr);
  ASSERT_NE(halfB, nullptr);
  ASSERT_NE(swing->getLinkJoint(), nullptr);
  EXPECT_EQ(halfA->GetBodyA(), bodyOf("post"));
  EXPECT_EQ(halfA->GetBodyB(), swing->getCutBodyA());
  EXPECT_EQ(halfB->GetBodyA(), swing->getCutBodyB());
  EXPECT_EQ(halfB->GetBodyB(), bodyOf("bob"));
  // The halves share the rope's length, cut near its middle.
  EXPECT_NEAR(swing->getLengthA() + swing->getLengthB(), 300.0f, 1e-3f);
  EXPECT_GT(swing->getLengthA(), 120.0f);
  EXPECT_LT(swing->getLengthA(), 180.0f);
  EXPECT_EQ(swing->getWholeDrawNode(), nullptr);
  ASSERT_NE(swing->getDrawNodeA(), nullptr);
  ASSERT_NE(swing->getDrawNodeB(), nullptr);
  EXPECT_EQ(swing->getDrawNodeA()->getTexture(), texture);
  EXPECT_EQ(swing->getDrawNodeB()->getTexture(), texture);

  // The weights fall and swing, each held by its half of the rope.
  const float startY = swing->getCutBodyA()->GetPosition().y;
  float lowestY = startY, longestA = 0, longestB = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    lowestY = std::min(lowestY, swing->getCutBodyA()->GetPosition().y);
    longestA = std::max(longestA, anchorGapPoints(halfA));
    longestB = std::max(longestB, anchorGapPoints(halfB));
  }
  EXPECT_LT(lowestY, startY - 0.5f);
  EXPECT_LE(longestA, swing->getLengthA() + 1.0f);
  EXPECT_LE(longestB, swing->getLengthB() + 1.0f);
  EXPECT_GT(swing->getDrawNodeA()->getTriangleCount(), 0);
  EXPECT_GT(swing->getDrawNodeB()->getTriangleCount(), 0);

  // A cut rope is cut once.
  swipe({420, 700}, {420, 200});
  EXPECT_EQ(cutting_->cuts, 1);
}

TEST_F(RopesTest, SwipeThatMissesTheRopeCutsNothing) {
  frame();
  const int joints = jointCount();
  const struct {
    const char* name;
    Vec2 from, to;
  } misses[] = {
      {"above the sag, between the ends", {410, 700}, {410, kSwingY + 5}},
      {"beside the rope", {700, 700}, {700, 300}},
      {"a tap", {410, 450}, {410, 450}},
  };
  for (const auto& m : misses) {
    SCOPED_TRACE(m.name);
    swipe(m.from, m.to);
    EXPECT_EQ(cutting_->cuts, 0);
    EXPECT_FALSE(rope("swing")->isCut());
    EXPECT_EQ(jointCount(), joints);
  }
  // A rope that cannot be cut stays whole under a line right across it.
  swipe({0, 600}, {1024, 600});
  swipe({0, 680}, {1024, 680});
  EXPECT_FALSE(rope("leash")->isCut());
}

TEST_F(RopesTest, RemovingAConnectedBodyAfterACutTakesTheRopeAndItsWeights) {
  LHRopeJointNode* swing = rope("swing");
  ASSERT_NE(swing, nullptr);
  frame();
  const int bodies = world()->GetBodyCount();
  swipe({410, 700}, {410, 300});
  ASSERT_TRUE(swing->isCut());
  RefPtr<Node> keep(node("bob"));
  dynamic_cast<LHPhysicsProtocol*>(node("bob"))->removeBody();
  EXPECT_EQ(node("swing"), nullptr);
  // The bob's body and both weights are gone; the other ropes are untouched.
  EXPECT_EQ(world()->GetBodyCount(), bodies - 1);
  EXPECT_EQ(jointCount(), 2);
  for (int i = 0; i < 10; ++i) frame();
}

TEST_F(RopesTest, CutRopeFadesOverItsDelayThenLeavesTheScene) {
  ScopedDirector onStage;
  Director::getInstance()->runWithScene(scene_.get());
  runFrames(1);
  RefPtr<LHRopeJointNode> fading(rope("fading"));
  ASSERT_TRUE(fading);
  swipe({180, 400}, {180, 100});
  ASSERT_TRUE(fading->isCut());
  runFrames(1);  // the fade starts on the first frame after the cut
  EXPECT_NEAR(fading->getCurrentAlpha(), 0.8f, 1e-4f);
  EXPECT_NEAR(fading->getDrawNodeA()->getColours().front().a, 0.8f, 1e-4f);
  runFrames(60);
  EXPECT_NEAR(fading->getCurrentAlpha(), 0.4f, 0.01f);
  EXPECT_NE(fading->getParent(), nullptr);
  runFrames(60);
  // Gone with its weights and joints; the world goes on.
  EXPECT_EQ(fading->getParent(), nullptr);
  EXPECT_EQ(fading->getCutBodyA(), nullptr);
  EXPECT_EQ(node("fading"), nullptr);
  runFrames(5);
}

}  // namespace
}  // namespace cf::test

// Faults the damaged documents and the sanitizer build found, each pinned by
// the smallest document or tree change that shows it.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "runtime/physics/LHGearJointNode.h"
#include "runtime/physics/LHJointDescription.h"
#include "runtime/physics/LHJointNodeBase.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/FixtureScene.h"
#include "tests/support/InlineDocument.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedDirector.h"

namespace cf::test {
namespace {

using namespace doc;

// --- a joint outliving a node it names -------------------------------------

class JointEndsTest : public FixtureSceneTest {
 protected:
  JointEndsTest() : FixtureSceneTest("physics2") {}
};

TEST_F(JointEndsTest, DestroyedNodeWithoutBodyIsNoLongerAnEnd) {
  // "bodiless" ties a body to "plain", which has none: no Box2D joint, and
  // nothing removes the joint node when "plain" goes.
  ASSERT_NE(load("bad_joints.lhplist"), nullptr);
  auto* joint = as<LHJointNodeBase>("bodiless");
  ASSERT_NE(joint, nullptr);
  ASSERT_EQ(joint->getNodeB(), node("plain"));
  node("plain")->removeFromParent();  // the tree held the last reference
  EXPECT_EQ(joint->getNodeB(), nullptr);
  EXPECT_EQ(joint->getAnchorB(), Vec2());
  EXPECT_NE(LHJointDescription::describeJointNode(joint).find("B uuid \"plain\""),
            std::string::npos)
      << LHJointDescription::describeJointNode(joint);
  frames(3);
}

TEST_F(JointEndsTest, GearForgetsACoupledJointNodeThatIsGone) {
  ASSERT_NE(load("joints.lhplist"), nullptr);
  frame();  // the gear connects
  auto* gear = as<LHGearJointNode>("gear");
  ASSERT_NE(gear, nullptr);
  ASSERT_NE(gear->getJoint(), nullptr);
  // Removing a coupled joint destroys the gear's Box2D joint but leaves the
  // gear node, whose two bodies are untouched.
  node("gearHinge")->removeFromParent();
  ASSERT_EQ(as<LHGearJointNode>("gear"), gear);
  EXPECT_EQ(gear->getJoint(), nullptr);
  EXPECT_EQ(gear->getJointNodeA(), nullptr);
  EXPECT_NE(gear->getJointNodeB(), nullptr);
  std::string line = LHJointDescription::describeJointNode(gear);
  EXPECT_NE(line.find("couples uuid \"rj1\" (missing) and \"gearSlider\""), std::string::npos)
      << line;
  frames(3);
}

// --- numbers too large for Box2D's mass computation --------------------------

struct ExtremeBody {
  const char* what;
  std::string nodeKeys;  // size and physics of one dynamic node
};

std::string physicsOf(int shape, double density, const std::string& more = "") {
  return dict("nodePhysics", "<key>shape</key><integer>" + std::to_string(shape) +
                                 "</integer><key>type</key><integer>2</integer>" +
                                 dict("genericFixture", num("density", density)) + more);
}

class ExtremeBodies : public ::testing::TestWithParam<ExtremeBody> {};

// Each of these made Box2D's inertia infinite, then NaN, and its assert
// aborted the game. Now the fixture is left out with one line naming the
// node, and the scene steps.
TEST_P(ExtremeBodies, FixtureIsLeftOutAndTheSceneSteps) {
  ASSERT_TRUE(initHeadlessDirector(1024, 768));
  const ExtremeBody& c = GetParam();
  std::string file = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& ch : file)
    if (ch == '/') ch = '_';
  std::string path = writeDocument(
      "extreme_" + file + ".lhplist",
      scene(node("LHGameWorldNode", "world",
                 arr("children",
                     node("LHNode", "giant", str("generalPosition", "{0.5,0.5}") + c.nodeKeys)))));
  RefPtr<LHScene> loaded;
  test::ScopedDirector onStage;
  std::string out = test::captureLog([&] {
    loaded = LHScene::createWithContentOfFile(path);
    ASSERT_NE(loaded, nullptr);
    Director::getInstance()->runWithScene(loaded.get());
    runFrames(3);
  });
  ASSERT_NE(loaded, nullptr) << c.what;
  b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(loaded->getChildNodeWithName("giant"));
  ASSERT_NE(body, nullptr) << c.what;
  EXPECT_TRUE(std::isfinite(body->GetMass()) && std::isfinite(body->GetInertia())) << c.what;
  EXPECT_TRUE(std::isfinite(body->GetPosition().x)) << c.what;
  if (!body->GetFixtureList()) {
    EXPECT_NE(out.find("PHYSICS WARNING: node \"giant\""), std::string::npos) << c.what << out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeBodies,
    ::testing::Values(
        ExtremeBody{"box of 1e33 points", str("size", "{1e33,1e33}") + physicsOf(0, 1)},
        ExtremeBody{"circle of 1e33 points", str("size", "{1e33,1e33}") + physicsOf(1, 1)},
        ExtremeBody{
            "polygon 1e20 points wide",
            str("size", "{32,32}") + physicsOf(4, 1,
                                               arr("ovalShape",
                                                   "<array><string>{0,0}</string><string>{1e20,0}"
                                                   "</string><string>{0,1e20}</string></array>"))},
        ExtremeBody{"density 1e38", str("size", "{64,64}") + physicsOf(0, 1e38)}));

// --- numbers converted to integers --------------------------------------------

TEST(DocumentNumbers, AlphaTextsGiveADefinedOpacity) {
  // Converting nan (or anything out of range) to an integer is undefined;
  // the sanitizer build traps it.
  const std::pair<const char*, int> cases[] = {{"nan", 0},     {"-nan", 0},   {"inf", 0},
                                               {"-inf", 0},    {"1e39", 255}, {"300", 255},
                                               {"127.9", 127}, {"abc", 0},    {"0x80", 0}};
  ASSERT_TRUE(initHeadlessDirector(1024, 768));
  std::string children;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    children += node("LHNode", "n" + std::to_string(i), str("alpha", cases[i].first));
  RefPtr<LHScene> loaded =
      LHScene::createWithContentOfFile(writeDocument("alpha.lhplist", scene(children)));
  ASSERT_NE(loaded, nullptr);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Node* n = loaded->getChildNodeWithName("n" + std::to_string(i));
    ASSERT_NE(n, nullptr) << cases[i].first;
    EXPECT_EQ(int(n->getOpacity()), cases[i].second) << cases[i].first;
  }
}

}  // namespace
}  // namespace cf::test

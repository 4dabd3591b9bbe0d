// Joint nodes: connection in the late-loading pass, the document's anchors and
// settings for each joint type, guarded creation and removal with their nodes.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/data/Plist.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNode.h"
#include "runtime/physics/LHDistanceJointNode.h"
#include "runtime/physics/LHGearJointNode.h"
#include "runtime/physics/LHJointDescription.h"
#include "runtime/physics/LHPrismaticJointNode.h"
#include "runtime/physics/LHPulleyJointNode.h"
#include "runtime/physics/LHRevoluteJointNode.h"
#include "runtime/physics/LHWeldJointNode.h"
#include "runtime/physics/LHWheelJointNode.h"
#include "tests/physics2/Physics2TestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedDirector.h"

namespace cf::test {
namespace {

// Checks joint nodes by comparing the Box2D joints they hold with figures worked out by hand from
// the fixture documents, in metres with y up. Most checks read a joint before any frame runs,
// while the bodies still stand where the document put them. The gear connects only on the first
// frame, so tests that need it call frame() first. Removal tests count the world's joints around a
// node's removal, then in several cases step on to exercise what is left. The last two fixtures
// cover faulty documents, through their log, and positions read during loading.
constexpr float kEps = 1e-4f;
// One full turn in radians, so motor speeds compared with it are one turn per second. Box2D counts
// counter-clockwise as positive.
constexpr float kTurn = 6.2831853f;

class JointsTest : public Physics2Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a loaded
  // scene.
  void SetUp() override {
    Physics2Test::SetUp();
    ASSERT_NE(load("joints.lhplist"), nullptr);
  }
  LHJointNodeBase* jointNode(const std::string& name) const { return as<LHJointNodeBase>(name); }
  // Null means either that the node is gone or that it has no joint. Tests that care which it is
  // also check node().
  b2Joint* joint(const std::string& name) const {
    LHJointNodeBase* node = jointNode(name);
    return node ? node->getJoint() : nullptr;
  }
};

// Top-level unit positions in a 1024 x 768 design, in metres.
b2Vec2 metres(float ux, float uy, float dx = 0, float dy = 0) {
  // Unit y runs down and world y up, hence the flip, while dx and dy are points with y up; 32
  // points make a metre. For example, (0.2, 0.5, 10, -20) gives (214.8 / 32, 364 / 32) = (6.7125,
  // 11.375).
  return {(1024 * ux + dx) / 32, (768 - 768 * uy + dy) / 32};
}

TEST_F(JointsTest, JointListedBeforeItsSpritesConnectsThemAtTheAnchor) {
  b2Joint* hinge = joint("hinge");
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->GetType(), e_revoluteJoint);
  EXPECT_EQ(hinge->GetBodyA(), bodyOf("spriteA"));
  EXPECT_EQ(hinge->GetBodyB(), bodyOf("spriteB"));
  // The user data leads from a Box2D joint back to its node. It is compared as a Node address,
  // because a pointer to another base of the same object could have a different value.
  EXPECT_EQ(hinge->GetUserData().pointer, reinterpret_cast<uintptr_t>(node("hinge")));
  EXPECT_EQ(jointNode("hinge")->getNodeA(), node("spriteA"));
  EXPECT_EQ(jointNode("hinge")->getNodeB(), node("spriteB"));
  // "relativePosA" {10,20} is y down on the node.
  b2Vec2 expected = metres(0.2f, 0.5f, 10, -20);
  EXPECT_NEAR(hinge->GetAnchorA().x, expected.x, kEps);
  EXPECT_NEAR(hinge->GetAnchorA().y, expected.y, kEps);
  EXPECT_TRUE(hinge->GetCollideConnected());

  // Sprite B is launched upward; the hinge keeps the two anchors together.
  for (int i = 0; i < 30; ++i) frame();
  // The solver corrects position errors gradually, so a small gap is allowed: 0.05 m is 1.6
  // points.
  b2Vec2 gap = hinge->GetAnchorA() - hinge->GetAnchorB();
  EXPECT_LT(gap.Length(), 0.05f);
  // Sprite A moves because the hinge passes on the pull of sprite B.
  EXPECT_GT(bodyOf("spriteA")->GetLinearVelocity().Length(), 0.01f);
}

TEST_F(JointsTest, RevoluteLimitsBecomeOrderedRadiansAndTheMotorTurnsTheOtherWay) {
  auto* node = as<LHRevoluteJointNode>("hinge");
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->isRevoluteJointNode());
  auto* hinge = static_cast<b2RevoluteJoint*>(node->getJoint());
  ASSERT_NE(hinge, nullptr);
  // -30 and 45 clockwise degrees.
  EXPECT_NEAR(hinge->GetLowerLimit(), -0.785398f, kEps);
  // Changing the sign of the angles also swaps their order: -30 becomes +30 degrees, 0.523599, the
  // upper limit, and 45 becomes -45 degrees, -0.785398, the lower. Box2D needs lower <= upper.
  EXPECT_NEAR(hinge->GetUpperLimit(), 0.523599f, kEps);
  EXPECT_TRUE(hinge->IsLimitEnabled());
  EXPECT_TRUE(hinge->IsMotorEnabled());
  EXPECT_NEAR(hinge->GetMotorSpeed(), -kTurn, kEps);
  EXPECT_NEAR(hinge->GetMaxMotorTorque(), 50.0f, kEps);
}

TEST_F(JointsTest, EachJointTypeUsesTheDocumentsBodiesAndAnchors) {
  struct Case {
    const char* name;
    b2JointType type;
    const char* nodeA;
    const char* nodeB;
    // The rod and the pulley have ends in different places; the other rows expect both anchors at
    // one point. The rod's A end is (204.8 + 5) / 32 = 6.55625 across and 384 / 32 = 12 up.
    b2Vec2 anchorA, anchorB;  // world metres
  } cases[] = {
      {"rod", e_distanceJoint, "spriteA", "c1", metres(0.2f, 0.5f, 5, 0), metres(0.1f, 0.2f, 0, 5)},
      {"slider", e_prismaticJoint, "ground", "c1", metres(0.5f, 0.9f), metres(0.5f, 0.9f)},
      {"pulley", e_pulleyJoint, "c2", "c3", metres(0.3f, 0.2f), metres(0.5f, 0.2f)},
      {"weld", e_weldJoint, "c2", "c4", metres(0.3f, 0.2f), metres(0.3f, 0.2f)},
      {"wheel", e_wheelJoint, "c3", "c4", metres(0.5f, 0.2f), metres(0.5f, 0.2f)},
  };
  for (const Case& c : cases) {
    // The rows share the same assertions, so the trace tells which joint failed.
    SCOPED_TRACE(c.name);
    b2Joint* j = joint(c.name);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->GetType(), c.type);
    EXPECT_EQ(j->GetBodyA(), bodyOf(c.nodeA));
    EXPECT_EQ(j->GetBodyB(), bodyOf(c.nodeB));
    EXPECT_NEAR(j->GetAnchorA().x, c.anchorA.x, kEps);
    EXPECT_NEAR(j->GetAnchorA().y, c.anchorA.y, kEps);
    EXPECT_NEAR(j->GetAnchorB().x, c.anchorB.x, kEps);
    EXPECT_NEAR(j->GetAnchorB().y, c.anchorB.y, kEps);
    EXPECT_FALSE(j->GetCollideConnected());
    EXPECT_EQ(j->GetUserData().pointer, reinterpret_cast<uintptr_t>(node(c.name)));
  }
}

TEST_F(JointsTest, JointSettingsComeFromTheDocument) {
  auto* rod = static_cast<b2DistanceJoint*>(joint("rod"));
  ASSERT_NE(rod, nullptr);
  EXPECT_TRUE(as<LHDistanceJointNode>("rod")->isDistanceJointNode());
  // The rest length is the gap between the anchors at creation, which can still be measured
  // because no frame has moved the bodies.
  EXPECT_NEAR(rod->GetLength(), (rod->GetAnchorA() - rod->GetAnchorB()).Length(), kEps);
  // Box2D takes stiffness and damping rather than a frequency, and the conversion depends on the
  // bodies' masses, so only the sign is checked.
  EXPECT_GT(rod->GetStiffness(), 0.0f);  // 2 Hz spring
  EXPECT_GT(rod->GetDamping(), 0.0f);
  // Box2D works the spring only while the minimum length is below the maximum; equal lengths would
  // make the rod rigid.
  EXPECT_LT(rod->GetMinLength(), rod->GetLength());
  EXPECT_GT(rod->GetMaxLength(), rod->GetLength());

  auto* slider = static_cast<b2PrismaticJoint*>(joint("slider"));
  ASSERT_NE(slider, nullptr);
  EXPECT_NEAR(slider->GetLocalAxisA().x, -1.0f, kEps);  // axis (1,0) mirrored
  EXPECT_NEAR(slider->GetLocalAxisA().y, 0.0f, kEps);
  // The mirrored axis changes the sign of the limits and so swaps them: 50 points become -50 / 32
  // = -1.5625, the lower, and 10 points become -10 / 32 = -0.3125, the upper.
  EXPECT_NEAR(slider->GetLowerLimit(), -1.5625f, kEps);  // 10 and 50 points
  EXPECT_NEAR(slider->GetUpperLimit(), -0.3125f, kEps);
  EXPECT_TRUE(slider->IsLimitEnabled());
  EXPECT_TRUE(slider->IsMotorEnabled());
  EXPECT_NEAR(slider->GetMaxMotorForce(), 30.0f, kEps);
  EXPECT_NEAR(slider->GetMotorSpeed(), -2.0f, kEps);

  auto* pulley = static_cast<b2PulleyJoint*>(joint("pulley"));
  ASSERT_NE(pulley, nullptr);
  // Ground points are design points from the top left.
  EXPECT_NEAR(pulley->GetGroundAnchorA().x, 200 / 32.0f, kEps);
  // Only y is flipped: 100 points from the top is (768 - 100) / 32 = 20.875 m up, while x = 200 is
  // simply 6.25 m.
  EXPECT_NEAR(pulley->GetGroundAnchorA().y, (768 - 100) / 32.0f, kEps);
  EXPECT_NEAR(pulley->GetGroundAnchorB().x, 400 / 32.0f, kEps);
  EXPECT_NEAR(pulley->GetRatio(), 1.5f, kEps);
  EXPECT_NEAR(pulley->GetLengthA(), (pulley->GetAnchorA() - pulley->GetGroundAnchorA()).Length(),
              kEps);

  auto* weld = static_cast<b2WeldJoint*>(joint("weld"));
  ASSERT_NE(weld, nullptr);
  EXPECT_EQ(weld->GetStiffness(), 0.0f);  // frequency 0: rigid

  auto* wheel = static_cast<b2WheelJoint*>(joint("wheel"));
  ASSERT_NE(wheel, nullptr);
  EXPECT_NEAR(wheel->GetMotorSpeed(), kTurn, kEps);  // the sign is kept
  EXPECT_TRUE(wheel->IsMotorEnabled());
  EXPECT_NEAR(wheel->GetMaxMotorTorque(), 20.0f, kEps);
  EXPECT_GT(wheel->GetStiffness(), 0.0f);
  // The axis has unit length, so a y near 1 leaves x near 0.
  EXPECT_NEAR(wheel->GetLocalAxisA().y, 1.0f, kEps);
}

TEST_F(JointsTest, AnchorsInTheJointNodesSpace) {
  LHJointNodeBase* hinge = jointNode("hinge");
  Vec2 a = hinge->getLocalAnchorA();
  EXPECT_NEAR(a.x, 10, kEps);
  EXPECT_NEAR(a.y, -20, kEps);
  // The joint node stands at the game world's origin.
  Vec2 world = hinge->getAnchorA();
  // In points, 0.2 * 1024 + 10 = 214.8 and 384 - 20 = 364, the same figures the description test
  // expects for this anchor.
  EXPECT_NEAR(world.x, 1024 * 0.2f + 10, 1e-3f);
  EXPECT_NEAR(world.y, 384 - 20, 1e-3f);
  Vec2 b = hinge->getAnchorB();
  EXPECT_NEAR(b.x, 1024 * 0.3f - 5, 1e-3f);
  EXPECT_STREQ(hinge->documentType(), "LHRevoluteJoint");
}

TEST_F(JointsTest, GearListedBeforeItsJointsConnectsOnTheFirstFrame) {
  auto* gearNode = as<LHGearJointNode>("gear");
  ASSERT_NE(gearNode, nullptr);
  EXPECT_TRUE(gearNode->isGearJointNode());
  // Still null after loading, as SetUp runs no frame.
  EXPECT_EQ(gearNode->getJoint(), nullptr);
  frame();
  auto* gear = static_cast<b2GearJoint*>(gearNode->getJoint());
  ASSERT_NE(gear, nullptr);
  // A Box2D gear keeps plain pointers to the two joints it couples, so it must hold the very
  // joints of these nodes, and must be destroyed before either of them.
  EXPECT_EQ(gear->GetJoint1(), joint("gearHinge"));
  EXPECT_EQ(gear->GetJoint2(), joint("gearSlider"));
  EXPECT_NEAR(gear->GetRatio(), 2.0f, kEps);
  for (int i = 0; i < 10; ++i) frame();
}

TEST_F(JointsTest, RemovingASpriteRemovesItsJoints) {
  int before = jointCount();
  node("spriteA")->removeFromParent();
  EXPECT_EQ(node("hinge"), nullptr);
  EXPECT_EQ(node("rod"), nullptr);
  // The hinge and the rod both end on sprite A. The gear has not connected yet, so it plays no
  // part in the count.
  EXPECT_EQ(jointCount(), before - 2);
  EXPECT_NE(joint("slider"), nullptr);  // c1's other joint stays
  for (int i = 0; i < 5; ++i) frame();
}

TEST_F(JointsTest, RemovingACoupledJointRemovesTheGearFirst) {
  frame();
  ASSERT_NE(joint("gear"), nullptr);
  // Counted after the frame that makes the gear, so the drop of two below is the hinge and its
  // gear.
  int before = jointCount();
  node("gearHinge")->removeFromParent();
  EXPECT_EQ(jointCount(), before - 2);
  EXPECT_EQ(joint("gear"), nullptr);
  ASSERT_NE(node("gear"), nullptr);  // the node stays, without a joint
  for (int i = 0; i < 5; ++i) frame();
}

TEST_F(JointsTest, RemovingAJointNodeDestroysOnlyItsJoint) {
  int before = jointCount();
  b2Body* c2 = bodyOf("c2");
  // Game code may still hold the node: the joint goes when it leaves the tree.
  RefPtr<Node> held(node("weld"));
  // The extra reference keeps the node alive, so a lower count here shows that leaving the tree
  // destroys the joint, without waiting for the destructor.
  held->removeFromParent();
  EXPECT_EQ(jointCount(), before - 1);
  EXPECT_EQ(LHJointsProtocol::LHGetJointsProtocol(held.get())->getJoint(), nullptr);
  held = nullptr;
  // Releasing the node must not destroy a joint a second time.
  EXPECT_EQ(jointCount(), before - 1);
  EXPECT_NE(joint("pulley"), nullptr);
  EXPECT_EQ(bodyOf("c2"), c2);
}

TEST_F(JointsTest, RemovingTheBodyOfAGearedHingeLeavesNoDanglingGear) {
  frame();
  ASSERT_NE(joint("gear"), nullptr);
  // Box2D destroys the joints attached to a body along with it, so the nodes must drop their
  // pointers too. Stepping on below would run into a gear left pointing at the lost hinge.
  node("c5")->removeFromParent();  // gearHinge's moving body, and the gear's
  EXPECT_EQ(node("gearHinge"), nullptr);
  EXPECT_EQ(joint("gear"), nullptr);
  EXPECT_NE(joint("gearSlider"), nullptr);
  for (int i = 0; i < 5; ++i) frame();
}

TEST_F(JointsTest, DescriptionNamesTypeNodesAnchorsAndTheBox2dJoint) {
  // The exact text holds only before the first frame, while the sprites have not moved. B's x is
  // 0.3 * 1024 - 5 = 302.2.
  EXPECT_EQ(LHJointDescription::describeJointNode(node("hinge")),
            "LHRevoluteJoint A \"spriteA\" at {214.8,364} B \"spriteB\" at {302.2,384} "
            "joint: revolute");
  EXPECT_EQ(LHJointDescription::describeJointNode(node("spriteA")), "");
  frame();  // the gear connects
  std::string gear = LHJointDescription::describeJointNode(node("gear"));
  // rfind with position 0 tests for a prefix. The coordinates after it are left out because a
  // frame has already moved the bodies.
  EXPECT_EQ(gear.rfind("LHGearJoint A \"c5\" at ", 0), 0u) << gear;
  EXPECT_NE(gear.find("couples \"gearHinge\" and \"gearSlider\" ratio 2 joint: gear"),
            std::string::npos)
      << gear;
}

class BadJointsTest : public Physics2Test {};

TEST_F(BadJointsTest, FaultyJointsLogOneLineEachAndTheRestLoads) {
  test::LogCapture captured;
  LHScene* scene = load("bad_joints.lhplist");
  // Several frames give the waiting joints a chance to repeat their messages. The loop checks for
  // null itself because the scene is asserted only after the log has been read.
  for (int i = 0; scene && i < 3; ++i) frame();
  std::string out = captured.text();
  ASSERT_NE(scene, nullptr);

  struct Case {
    // Matched as a substring, so a row may stop partway through a message. The first row includes
    // the line break and so fixes where its message ends.
    const char* line;
  } cases[] = {
      {"WARNING: Joint halfNamed is not connected to a node\n"},
      {"JOINT WARNING: joint \"ghost\": waiting for node with uuid \"nowhere\""},
      {"JOINT WARNING: joint \"bodiless\": not created: node \"plain\" has no physics body"},
      {"JOINT WARNING: joint \"selfish\": not created: both ends are the same body"},
      {"JOINT WARNING: joint \"noRatio\": not created: the ratio must be greater than 0"},
      {"JOINT WARNING: joint \"noAxis\": not created: the axis has no direction"},
      {"JOINT WARNING: joint \"nanAxis\": not created"},
      {"JOINT WARNING: joint \"gearOnWeld\": not created: joint \"weld\" is neither"},
      {"JOINT WARNING: joint \"gearOnNothing\": waiting for joint with uuid \"missing\""},
  };
  for (const Case& c : cases) {
    std::size_t first = out.find(c.line);
    EXPECT_NE(first, std::string::npos) << c.line << "\n--- output:\n" << out;
    // Once, although waiting joints are retried on every frame.
    if (first != std::string::npos) {
      EXPECT_EQ(out.find(c.line, first + 1), std::string::npos) << c.line;
    }
  }
  // Only the weld and the hinge are sound.
  EXPECT_EQ(jointCount(), 2);
  ASSERT_NE(node("survivor"), nullptr);
  EXPECT_NE(bodyOf("survivor"), nullptr);
}

TEST_F(BadJointsTest, NodeThatAppearsLaterIsConnectedOnTheNextVisit) {
  ASSERT_NE(load("bad_joints.lhplist"), nullptr);
  EXPECT_EQ(as<LHJointNodeBase>("ghost")->getJoint(), nullptr);
  // The uuid "nowhere" is the one "ghost" waits for. The physics entry matters as well: a node
  // without a body would get the joint refused, as "bodiless" shows.
  RefDictionary* dict = plist::readDictionaryFromString(R"(<plist version="1.0"><dict>
      <key>nodeType</key><string>LHNode</string><key>name</key><string>latecomer</string>
      <key>uuid</key><string>nowhere</string><key>size</key><string>{20,20}</string>
      <key>generalPosition</key><string>{0.4,0.4}</string>
      <key>nodePhysics</key><dict><key>shape</key><integer>0</integer>
        <key>type</key><integer>2</integer></dict></dict></plist>)");
  ASSERT_NE(dict, nullptr);
  ASSERT_NE(LHNode::nodeWithDictionary(LHDictionary::cast(dict), scene_->getGameWorldNode()),
            nullptr);
  frame();
  b2Joint* ghost = as<LHJointNodeBase>("ghost")->getJoint();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->GetBodyB(), bodyOf("latecomer"));
  // Only the waiting joint recovers; one refused for lack of a body still has none.
  EXPECT_NE(LHJointDescription::describeJointNode(node("bodiless")).find("joint: none"),
            std::string::npos);
}

class JointPositionTest : public Physics2Test {};

// A joint node reads its position before its parent adds it: it must take
// the design size and offset of the scene being loaded, whatever screen was
// running before.
TEST_F(JointPositionTest, SameDocumentGivesTheSamePositionAfterAnyPreviousScreen) {
  std::vector<Vec2> positions;
  for (const char* previous : {"small_design.lhplist", "joints.lhplist"}) {
    RefPtr<LHScene> running = RefPtr<LHScene>::adopt(new LHScene());
    ASSERT_TRUE(running->initWithContentOfFile(physics2Fixtures() + previous));
    ScopedDirector onStage;
    Director::getInstance()->runWithScene(running.get());
    ASSERT_EQ(Director::getInstance()->getRunningScene(), running.get());
    // Loaded while the previous scene is still the running one, so a position taken from the
    // running scene's design size would show up below.
    LHScene* scene = load("joint_position.lhplist");
    ASSERT_NE(scene, nullptr);
    const Size design = scene->getDesignResolutionSize();
    const Vec2 offset = scene->getDesignOffset();
    Vec2 position = node("placed")->getPosition();
    // The expected value comes from the loaded scene itself: a quarter of its design width and
    // half its height, plus its offset.
    EXPECT_NEAR(position.x, design.width * 0.25f + offset.x, kEps) << previous;
    EXPECT_NEAR(position.y, design.height * 0.5f + offset.y, kEps) << previous;
    positions.push_back(position);
  }
  // Both entries exist here, since a failed ASSERT in the loop would have ended the test. The
  // comparison is exact, because the screen before must not matter at all.
  EXPECT_EQ(positions[0], positions[1]);
}

}  // namespace
}  // namespace cf::test

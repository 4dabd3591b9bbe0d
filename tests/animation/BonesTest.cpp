// Bones: connections made by name at the first placement, connected nodes
// turning and moving around their bone, skeleton poses and rigid bones.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHBone.h"
#include "runtime/animation/LHBoneConnection.h"
#include "runtime/animation/LHBoneNodes.h"

namespace cf {
namespace {

using namespace animtest;

class Bones : public ::testing::Test {
 protected:
  void SetUp() override {
    startEngine(200, 100);
    scene = loadScene("Publish/bones.lhplist");
    ASSERT_TRUE(scene);
    root = find<LHBone>(scene.get(), "root");
    upper = find<LHBone>(scene.get(), "upper");
    stiff = find<LHBone>(scene.get(), "stiff");
    arm = find<LHSprite>(scene.get(), "arm");
    ASSERT_TRUE(root && upper && stiff && arm);
  }
  Vec2 armInWorld() const { return arm->getParent()->convertToWorldSpace(arm->getPosition()); }
  LHBoneConnection* connection(int i) const {
    return static_cast<LHBoneConnection*>(upper->getConnections()->getObjectAtIndex(i));
  }
  RefPtr<RecordingScene> scene;
  LHBone* root = nullptr;
  LHBone* upper = nullptr;
  LHBone* stiff = nullptr;
  LHSprite* arm = nullptr;
};

TEST_F(Bones, SkeletonShape) {
  EXPECT_TRUE(root->isBone());
  EXPECT_TRUE(root->isRoot());
  EXPECT_FALSE(upper->isRoot());
  EXPECT_EQ(upper->getRootBone(), root);
  auto* skin = find<LHBoneNodes>(scene.get(), "skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(skin->isBoneNodes());
  EXPECT_EQ(upper->getRootBoneNodes(), skin);
  EXPECT_TRUE(stiff->isRigid());
  EXPECT_FALSE(upper->isRigid());
  EXPECT_EQ(root->getMaxAngle(), 360.0f);
  EXPECT_EQ(root->getMinAngle(), -360.0f);
  ASSERT_EQ(upper->getConnections()->count(), 2u);
  EXPECT_EQ(connection(0)->getNodeName(), "arm");
  EXPECT_EQ(connection(0)->getConnectedNode(), nullptr);  // looked up at the first placement
  EXPECT_EQ(connection(0)->getAngleDelta(), 99.0f);
}

TEST_F(Bones, TurningABoneTurnsAndMovesItsNodeAroundIt) {
  // The arm sits 20 points right of the bone, turned by 30 degrees.
  ASSERT_NEAR(armInWorld().x, 120, 1e-3);
  ASSERT_NEAR(armInWorld().y, 50, 1e-3);
  root->transformConnectedSprites();
  ASSERT_EQ(connection(0)->getConnectedNode(), arm);
  // The placement at connection time replaces the document's deltas.
  EXPECT_NEAR(connection(0)->getAngleDelta(), 30, 1e-3);
  EXPECT_NEAR(connection(0)->getPositionDelta().x, 20, 1e-3);
  EXPECT_NEAR(connection(0)->getPositionDelta().y, 0, 1e-3);
  EXPECT_EQ(connection(1)->getConnectedNode(), nullptr);  // "nobody" matches nothing

  struct Case {
    float bone;
    Vec2 world;
    float armAngle;
  } cases[] = {
      {90, {100, 30}, 120},  // clockwise: right of the bone becomes below it
      {180, {80, 50}, 210},
      {270, {100, 70}, 300},
      {0, {120, 50}, 30},
  };
  for (const Case& c : cases) {
    upper->setRotation(c.bone);
    EXPECT_NEAR(armInWorld().x, c.world.x, 1e-3) << c.bone;
    EXPECT_NEAR(armInWorld().y, c.world.y, 1e-3) << c.bone;
    EXPECT_NEAR(arm->getRotation(), c.armAngle, 1e-3) << c.bone;
  }
}

TEST_F(Bones, FirstPlacementConnectsAtTheCurrentPose) {
  // Turning before any placement: the connection is made after the turn, so
  // the arm keeps its place and the deltas describe the turned bone.
  upper->setRotation(90);
  ASSERT_EQ(connection(0)->getConnectedNode(), arm);
  EXPECT_NEAR(connection(0)->getAngleDelta(), -60, 1e-3);
  EXPECT_NEAR(armInWorld().x, 120, 1e-3);
  EXPECT_NEAR(armInWorld().y, 50, 1e-3);
  EXPECT_NEAR(arm->getRotation(), 30, 1e-3);
}

TEST_F(Bones, RootBonePoseMovesTheSkeletonAndRigidBonesOnlyTurn) {
  LHAnimation* reach = root->getAnimationWithName("reach");
  ASSERT_NE(reach, nullptr);
  struct Case {
    float frame;
    Vec2 root;
    float upper, stiff;
    Vec2 arm;
    float armAngle;
  } cases[] = {
      {0, {100, 50}, 0, 0, {120, 50}, 30},
      {5, {110, 60}, 45, 22.5f, {110 + 14.1421f, 60 - 14.1421f}, 75},
      {10, {120, 70}, 90, 45, {120, 50}, 120},
  };
  for (const Case& c : cases) {
    reach->setCurrentFrame(c.frame);
    EXPECT_NEAR(root->getPositionX(), c.root.x, 1e-3) << c.frame;
    EXPECT_NEAR(root->getPositionY(), c.root.y, 1e-3) << c.frame;
    EXPECT_NEAR(upper->getRotation(), c.upper, 1e-3) << c.frame;
    EXPECT_NEAR(stiff->getRotation(), c.stiff, 1e-3) << c.frame;
    EXPECT_NEAR(stiff->getPositionX(), 0, 1e-3) << c.frame;  // the pose's position is ignored
    EXPECT_NEAR(stiff->getPositionY(), 0, 1e-3) << c.frame;
    EXPECT_NEAR(armInWorld().x, c.arm.x, 1e-3) << c.frame;
    EXPECT_NEAR(armInWorld().y, c.arm.y, 1e-3) << c.frame;
    EXPECT_NEAR(arm->getRotation(), c.armAngle, 1e-3) << c.frame;
  }
}

}  // namespace
}  // namespace cf

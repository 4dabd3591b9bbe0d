// A camera following a node: the look-ahead area decides where the node sits
// on screen, and a locked axis is not followed.
#include <gtest/gtest.h>

#include "CameraTestSupport.h"

namespace cf::test {
namespace {

class CameraFollowing : public CameraSceneTest {
 protected:
  void SetUp() override {
    CameraSceneTest::SetUp();
    ASSERT_TRUE(load("follow.lhplist"));
    walker_ = scene_->getChildNodeWithName("walker");
    ASSERT_TRUE(walker_);
  }
  // Moves the walker by `step` before each of `n` frames.
  void walk(Vec2 step, int n) {
    for (int i = 0; i < n; ++i) {
      walker_->setPosition(walker_->getPosition() + step);
      frames(1);
    }
  }
  Vec2 walkerOnScreen() const { return shown(walker_->getPosition()); }

  Node* walker_ = nullptr;
};

// The look-ahead area is 0.2 x 0.1 of the 1024 x 768 screen: the walker
// sits 102.4 points either side of the centre, and 38.4 below it.
TEST_F(CameraFollowing, TheLookAheadAreaPutsMoreWorldAheadOfTheNode) {
  frames(1);
  EXPECT_EQ(camera("follower")->followedNode(), walker_) << "found once the world had loaded";
  expectNear(walkerOnScreen(), {512 + 102.4f, 384 - 38.4f});
  walk({-10, 0}, 5);
  expectNear(walkerOnScreen(), {512 + 102.4f, 384 - 38.4f}, "walking left, the view keeps pace");

  // Turning round, the view hurries ahead until the walker trails at the
  // other side of the area (20.48 frames of 10 points).
  walk({10, 0}, 1);
  const float turnedAt = walkerOnScreen().x;
  walk({10, 0}, 10);
  EXPECT_NEAR(walkerOnScreen().x, turnedAt - 100, 0.01f) << "crossing the area";
  walk({10, 0}, 20);
  expectNear(walkerOnScreen(), {512 - 102.4f, 384 - 38.4f}, "trailing on the left");

  frames(10);
  expectNear(walkerOnScreen(), {512 - 102.4f, 384 - 38.4f}, "standing still keeps the offset");
  walk({-10, 0}, 30);
  expectNear(walkerOnScreen(), {512 + 102.4f, 384 - 38.4f}, "reversed to the opposite side");
}

TEST_F(CameraFollowing, ALockedAxisIsNotFollowed) {
  frames(1);
  LHCamera* follower = camera("follower");
  follower->setLockX(true);
  const float lockedX = world()->getPosition().x;
  const float startY = world()->getPosition().y;
  walk({25, 40}, 12);
  EXPECT_FLOAT_EQ(world()->getPosition().x, lockedX);
  EXPECT_NEAR(world()->getPosition().y, startY - 12 * 40, 0.01f) << "y still follows";
}

}  // namespace
}  // namespace cf::test

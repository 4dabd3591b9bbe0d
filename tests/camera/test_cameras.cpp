// Several cameras in one scene: the document's flags are kept as written,
// setActive leaves exactly one, and an animation's camera-activation key
// frame hands the view over.
#include <gtest/gtest.h>

#include "CameraTestSupport.h"

namespace cf::test {
namespace {

using Cameras = CameraSceneTest;

TEST_F(Cameras, OneActiveCameraPlacesTheWorld) {
  ASSERT_TRUE(load("cameras.lhplist"));
  LHCamera* left = camera("left");
  LHCamera* right = camera("right");
  LHCamera* late = camera("late");
  ASSERT_TRUE(left && right && late);
  EXPECT_TRUE(left->isActive());
  EXPECT_TRUE(right->isActive()) << "loading does not make cameras exclusive";
  EXPECT_FALSE(late->isActive());
  frames(1);
  expectNear(world()->getPosition(), {512 - 768, 0}, "each applies its view; the last one shows");

  left->setActive(true);
  EXPECT_TRUE(left->isActive());
  EXPECT_FALSE(right->isActive());
  expectNear(world()->getPosition(), {512 - 256, 0}, "at once");
  frames(10);
  expectNear(world()->getPosition(), {512 - 256, 0});

  // "late" activates itself at its key frame one second in.
  frames(60);
  EXPECT_TRUE(late->isActive());
  EXPECT_FALSE(left->isActive());
  EXPECT_FALSE(right->isActive());
  expectNear(world()->getPosition(), {0, 384 - 584});
}

}  // namespace
}  // namespace cf::test

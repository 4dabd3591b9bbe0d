// Parallax layers shift by the followed point's movement times their ratios.
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "runtime/camera/LHParallax.h"
#include "runtime/camera/LHParallaxLayer.h"

namespace cf::test {
namespace {

class Parallax : public CameraSceneTest {
 protected:
  void SetUp() override {
    CameraSceneTest::SetUp();
    ASSERT_TRUE(load("parallax.lhplist"));
    walker_ = scene_->getChildNodeWithName("walker");
    ASSERT_TRUE(walker_);
  }
  LHParallaxLayer* layer(const std::string& name) const { return as<LHParallaxLayer>(name); }
  // How far a layer has moved from where it was loaded.
  Vec2 moved(const std::string& name) const {
    return layer(name)->getPosition() - layer(name)->getInitialPosition();
  }

  Node* walker_ = nullptr;
};

TEST_F(Parallax, LayersMoveByTheirShareOfTheCamerasMovement) {
  frames(1);
  walker_->setPosition(walker_->getPosition() + Vec2(100, 40));
  frames(1);
  expectNear(moved("near"), {0, 0}, "ratios (0, 0) never move");
  expectNear(moved("sky"), {100, 40}, "ratios (1, 1) move with the followed point");
  expectNear(moved("hills"), {50, 10});
  // Inside the game world, the sky therefore stands still on screen.
  const Vec2 skyShown = layer("sky")->convertToWorldSpace({0, 0});
  walker_->setPosition(walker_->getPosition() + Vec2(-300, 25));
  frames(1);
  expectNear(layer("sky")->convertToWorldSpace({0, 0}), skyShown);
  expectNear(moved("near"), {0, 0});
  expectNear(moved("hills"), {-100, 16.25f});

  // A zoom is not a movement.
  camera()->setZoomValue(2.0f);
  frames(1);
  expectNear(moved("hills"), {-100, 16.25f});
  EXPECT_FLOAT_EQ(world()->getScale(), 2.0f);
}

TEST_F(Parallax, LayersWaitForTheFollowedCamerasFirstView) {
  // Moved before the camera has ever placed the world: the parallax does
  // not sample it, so the first frame is the starting point.
  walker_->setPosition(walker_->getPosition() + Vec2(250, 0));
  as<LHParallax>("depth")->transformLayerPositions();
  expectNear(moved("sky"), {0, 0});
  frames(2);
  expectNear(moved("sky"), {0, 0});
}

TEST_F(Parallax, WithoutAFollowedNodeTheParallaxsOwnMovementDrivesItsLayers) {
  // "drifting" slides 2 points right each frame by its animation; its first
  // drawn frame is the starting point.
  auto* drifting = as<LHParallax>("drifting");
  frames(1);
  const Vec2 start = drifting->getPosition();
  frames(30);
  expectNear(drifting->getPosition() - start, {60, 0});
  expectNear(moved("halfway"), {30, 0});
}

}  // namespace
}  // namespace cf::test

#pragma once
// Shared pieces of the camera and parallax tests: documents load from
// tests/fixtures/camera on a 1024 x 768 headless frame (the fixtures' design
// size) and run as the director's scene, so each frame is a real one: game
// time advances by 1/60 s, then the tree is drawn.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "runtime/camera/LHCamera.h"
#include "tests/support/FixtureScene.h"

namespace cf::test {

class CameraSceneTest : public FixtureSceneTest {
 protected:
  CameraSceneTest() : FixtureSceneTest("camera") {}
  void TearDown() override {
    Director::getInstance()->reset();
    FixtureSceneTest::TearDown();
  }

  // The document as the director's running scene.
  LHScene* load(const std::string& name) {
    if (!FixtureSceneTest::load(name)) return nullptr;
    Director::getInstance()->runWithScene(scene_.get());
    return scene_.get();
  }
  // Frames of the director (game time, then the draw).
  void frames(int n) { runFrames(n); }

  LHCamera* camera(const std::string& name = "camera") const { return as<LHCamera>(name); }
  LHGameWorldNode* world() const { return scene_->getGameWorldNode(); }
  // Where a game world point is drawn, in scene points.
  Vec2 shown(Vec2 worldPoint) const { return world()->convertToWorldSpace(worldPoint); }
};

// Two points equal to a hundredth of a point.
inline void expectNear(Vec2 actual, Vec2 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace cf::test

#pragma once
// Shared pieces of the camera and parallax tests: documents load from
// tests/fixtures/camera on a 1024 x 768 headless frame (the fixtures' design
// size) and run as the director's scene, so each frame is a real one: game
// time advances by 1/60 s, then the tree is drawn.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "runtime/LHScene.h"
#include "runtime/camera/LHCamera.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf::test {

class CameraSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(initHeadlessForTests(1024, 768)); }
  void TearDown() override {
    Director::getInstance()->reset();
    scene_ = nullptr;
    AutoreleasePool::getInstance()->clear();
  }

  LHScene* load(const std::string& name) {
    scene_ = RefPtr<LHScene>::adopt(new LHScene());
    if (!scene_->initWithContentOfFile(std::string(CF_TEST_FIXTURES) + "/camera/" + name)) {
      scene_ = nullptr;
      return nullptr;
    }
    Director::getInstance()->runWithScene(scene_.get());
    return scene_.get();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60.0f);
  }

  template <class T>
  T* as(const std::string& name) const {
    return dynamic_cast<T*>(scene_->getChildNodeWithName(name));
  }
  LHCamera* camera(const std::string& name = "camera") const { return as<LHCamera>(name); }
  LHGameWorldNode* world() const { return scene_->getGameWorldNode(); }
  // Where a game world point is drawn, in scene points.
  Vec2 shown(Vec2 worldPoint) const { return world()->convertToWorldSpace(worldPoint); }

  RefPtr<LHScene> scene_;
};

// Two points equal to a hundredth of a point.
inline void expectNear(Vec2 actual, Vec2 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace cf::test

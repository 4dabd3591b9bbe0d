#pragma once
// Shared pieces of the water, buoyancy and gravity area tests: documents load
// from tests/fixtures/water; frames step the world at 1/60 s, then visit the
// tree without a renderer, as a headless frame does.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf::test {

inline std::string waterFixtures() {
  return std::string(CF_TEST_FIXTURES) + "/water/";
}

class WaterSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(initHeadlessForTests(1024, 768)); }
  void TearDown() override {
    scene_ = nullptr;
    AutoreleasePool::getInstance()->clear();
  }

  LHScene* load(const std::string& name) {
    scene_ = RefPtr<LHScene>::adopt(new LHScene());
    if (!scene_->initWithContentOfFile(waterFixtures() + name)) scene_ = nullptr;
    AutoreleasePool::getInstance()->clear();
    return scene_.get();
  }

  template <class T>
  T* as(const std::string& name) const {
    return dynamic_cast<T*>(scene_->getChildNodeWithName(name));
  }
  b2Body* bodyOf(const std::string& name) const {
    return LHPhysicsProtocol::LHGetBox2dBody(scene_->getChildNodeWithName(name));
  }
  // Body position in points.
  Vec2 pointsOf(const std::string& name) const {
    const b2Vec2 p = bodyOf(name)->GetPosition();
    return LHScene::pointFromMeters(p);
  }
  void visit() { scene_->visit(nullptr, AffineTransform::IDENTITY(), 0); }
  void frame() {
    scene_->getGameWorldNode()->step(1.0f / 60.0f);
    visit();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  RefPtr<LHScene> scene_;
};

}  // namespace cf::test

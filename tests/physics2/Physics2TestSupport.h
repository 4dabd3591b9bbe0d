#pragma once
// Shared pieces of the shape, bezier and joint tests: documents load from
// tests/fixtures/physics2 with that folder as the resource root, so their
// images ("images/1x/...") resolve.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf::test {

inline std::string physics2Fixtures() {
  return std::string(CF_TEST_FIXTURES) + "/physics2/";
}

class Physics2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(initHeadlessForTests(1024, 768));
    previousRoot_ = FileUtils::getInstance()->getResourceRoot();
    FileUtils::getInstance()->setResourceRoot(physics2Fixtures());
  }
  void TearDown() override {
    scene_ = nullptr;
    AutoreleasePool::getInstance()->clear();
    FileUtils::getInstance()->setResourceRoot(previousRoot_);
  }

  // Loads a fixture document; the tree is then the only owner of its nodes,
  // as after the first frame of the game.
  LHScene* load(const std::string& name) {
    scene_ = RefPtr<LHScene>::adopt(new LHScene());
    if (!scene_->initWithContentOfFile(physics2Fixtures() + name)) scene_ = nullptr;
    AutoreleasePool::getInstance()->clear();
    return scene_.get();
  }

  Node* node(const std::string& name) const { return scene_->getChildNodeWithName(name); }
  template <class T>
  T* as(const std::string& name) const {
    return dynamic_cast<T*>(node(name));
  }
  b2Body* bodyOf(const std::string& name) const {
    return LHPhysicsProtocol::LHGetBox2dBody(node(name));
  }
  b2World* world() const { return scene_->getBox2dWorld(); }
  int jointCount() const { return world() ? world()->GetJointCount() : -1; }
  // One frame without a screen: physics, then the pass that syncs nodes and
  // retries waiting joints.
  void frame() {
    scene_->getGameWorldNode()->step(1.0f / 60.0f);
    scene_->visit(nullptr, AffineTransform::IDENTITY(), 0);
  }

  RefPtr<LHScene> scene_;

 private:
  std::string previousRoot_;
};

}  // namespace cf::test

#pragma once
// Scene documents from tests/fixtures loaded as plain scenes, without the
// director, and stepped one fixed frame at a time: physics, then the visit
// without a renderer that syncs nodes to their bodies and retries waiting
// joints, as a headless frame does. For the programs that link the runtime.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsProtocol.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/ScopedResourceRoot.h"

namespace cf::test {

// tests/fixtures/<folder>/<name>.
inline std::string fixturePath(const std::string& folder, const std::string& name) {
  return std::string(CF_TEST_FIXTURES) + "/" + folder + "/" + name;
}

// The document at `path` in a new scene of type T; null when it does not
// load. The references the loader autoreleased are dropped, so the tree is
// the only owner of its nodes, as after the first frame of the game.
template <class T = LHScene>
RefPtr<T> loadFixtureScene(const std::string& path) {
  RefPtr<T> scene = RefPtr<T>::adopt(new T());
  if (!scene->initWithContentOfFile(path)) scene = nullptr;
  AutoreleasePool::getInstance()->clear();
  return scene;
}

inline void stepFrame(LHScene* scene, float seconds = kFrameSeconds) {
  scene->getGameWorldNode()->step(seconds);
  scene->visit(nullptr, AffineTransform::IDENTITY(), 0);
}

// A test on documents of one fixture folder, on a 1024 x 768 headless frame
// (the fixtures' design size), with the folder as resource root so that the
// images the documents name resolve. With a `document`, every test starts
// with it loaded. The scene goes when the test ends.
class FixtureSceneTest : public ::testing::Test {
 protected:
  explicit FixtureSceneTest(std::string folder, std::string document = "")
      : folder_(std::move(folder)),
        document_(std::move(document)),
        root_(fixturePath(folder_, "")) {}
  void SetUp() override {
    ASSERT_TRUE(initHeadlessDirector(1024, 768));
    if (!document_.empty()) {
      ASSERT_TRUE(load(document_)) << document_;
    }
  }
  void TearDown() override {
    scene_ = nullptr;
    AutoreleasePool::getInstance()->clear();
  }

  LHScene* load(const std::string& name) {
    scene_ = loadFixtureScene(fixturePath(folder_, name));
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
  void frame() { stepFrame(scene_.get()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  RefPtr<LHScene> scene_;

 private:
  std::string folder_;
  std::string document_;
  ScopedResourceRoot root_;
};

}  // namespace cf::test

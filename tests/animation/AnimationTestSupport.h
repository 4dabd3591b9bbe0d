#pragma once
// Shared set-up of the animation tests: a headless director, the animation
// fixtures as resource root, and a scene that records the animation
// callbacks it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "runtime/animation/LHAnimation.h"
#include "tests/support/FixtureScene.h"
#include "tests/support/HeadlessStart.h"

namespace cf::animtest {

inline void startEngine(int widthPx, int heightPx) {
  ASSERT_TRUE(test::startHeadless(widthPx, heightPx, test::fixturePath("animation", "")));
}

// "repetition NAME" / "finished NAME", in the order the scene heard them.
class RecordingScene : public LHScene {
 public:
  void didFinishedRepetitionOnAnimation(LHAnimation* a) override {
    heard.push_back("repetition " + a->name());
  }
  void didFinishedPlayingAnimation(LHAnimation* a) override {
    heard.push_back("finished " + a->name());
  }
  // How often `line` was heard.
  int count(const std::string& line) const {
    int n = 0;
    for (const auto& h : heard) n += h == line;
    return n;
  }
  std::vector<std::string> heard;
};

inline RefPtr<RecordingScene> loadScene(const std::string& document) {
  return test::loadFixtureScene<RecordingScene>(document);
}

// The node named `name` below the scene, as a T (nullptr when missing or of
// another class).
template <class T>
T* find(LHScene* scene, const std::string& name) {
  return dynamic_cast<T*>(scene->getChildNodeWithName(name));
}

}  // namespace cf::animtest

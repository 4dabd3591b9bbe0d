#pragma once
// Plays a level in the test process the way the game does: the real level
// document from the built content, the front end's routes, fixed 1/60 s
// frames, and input either dispatched directly or read from an input script
// and sent through SDL like the application's own loop. For the programs
// that link the game (level, screens, app).

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/InputScript.h"
#include "engine/core/InputScriptPlayer.h"
#include "engine/core/RunLimits.h"
#include "engine/data/FileUtils.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Label.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/GameUserProperties.h"
#include "game/LevelScene.h"
#include "game/ShapeQueue.h"
#include "screens/FrontEndRoutes.h"
#include "tests/support/HeadlessStart.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/ScopedValue.h"

namespace cf::test {

constexpr double kFrame = 1.0 / 60.0;

class LevelPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::startHeadless(284, 160, CF_TEST_RESOURCES));
    installFrontEndRoutes();
    RegisterGameUserProperties();
  }
  void TearDown() override {
    LevelScene::setOutcomeObserver(nullptr);
    Director::getInstance()->reset();
    keep_.reset();
  }

  // Level `number` as the running scene, with GameEngine set as the level
  // grid would set it.
  LevelScene* start(int number) {
    return startDocument(CF_TEST_RESOURCES, "Publish/" + std::to_string(number) + ".lhplist",
                         number - 1);
  }
  // Any level document below `root`, played as the level of that index.
  LevelScene* startDocument(const std::string& root, const std::string& path, int levelIndex) {
    FileUtils::getInstance()->setResourceRoot(root);
    GameEngine* engine = GameEngine::GetInstance();
    engine->currentLevel = levelIndex;
    engine->currentZone = levelIndex / 15;
    engine->levelScore = 0;
    engine->levelStars = 0;
    LevelScene* scene = LevelScene::createScene(path);
    if (scene) Director::getInstance()->runWithScene(scene);
    level_ = scene;
    keep_ = scene;
    return scene;
  }

  // The points each placed shape still has to score, in placing order.
  std::vector<int> pendingScores() const {
    std::vector<int> points;
    for (const PlacedShape& shape : level_->rules().placed) points.push_back(shape.pendingScore);
    return points;
  }

  double now() const { return double(frames_) * kFrame; }
  // Runs frames until `seconds` of game time have passed since the start.
  void runUntil(double seconds) {
    while (now() < seconds - 1e-6) step();
  }
  void runFor(double seconds) { runUntil(now() + seconds); }
  // Runs frames until the condition holds; false after `limit` seconds.
  template <class F>
  bool runUntilTrue(F condition, double limit) {
    const double end = now() + limit;
    while (!condition()) {
      if (now() >= end) return false;
      step();
    }
    return true;
  }
  // One frame: the script's input due by now, then the director's frame.
  void step() {
    deliverDueInput();
    runFrame();
  }
  void deliverDueInput() {
    bool moreDue = script_ != nullptr;
    while (moreDue) {
      moreDue = script_->pushDueEvents(now(), runlimits::kScriptEventsPerBatch);
      SDL_Event e;
      while (SDL_PollEvent(&e)) InputSystem::handleSDLEvent(e);
    }
  }
  void runFrame() {
    Director::getInstance()->mainLoop(float(kFrame));
    ++frames_;
  }
  // Plays the input script from now on; times in it count from the start.
  void playScript(const std::string& path) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(loadInputScript(path, script, &error)) << error;
    script_ = std::make_unique<InputScriptPlayer>(std::move(script));
  }

  // A press at `from`, a drag to `to` and the release there (scene points).
  void drag(Vec2 from, Vec2 to) {
    InputSystem::dispatchTouchBegan(0, from);
    runFor(0.1);
    InputSystem::dispatchTouchMoved(0, to);
    runFor(0.1);
    InputSystem::dispatchTouchEnded(0, to);
    step();
  }
  void tap(Vec2 at) {
    InputSystem::dispatchTouchBegan(0, at);
    InputSystem::dispatchTouchEnded(0, at);
    step();
  }
  void backKey() {
    InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
    InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    step();
  }
  // The centre of a node in scene points.
  static Vec2 centreOf(const Node* node) {
    const Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // Runs until play has begun ("Go !" has shown).
  void runUntilPlaying() {
    ASSERT_TRUE(runUntilTrue([&] { return level_->isPlaying(); }, 20)) << "no \"Go !\"";
  }
  Scene* running() const { return Director::getInstance()->getRunningScene(); }
  template <class T>
  T* runningAs() const {
    return dynamic_cast<T*>(running());
  }
  // A label directly below the scene showing `text` (banners, digits).
  static Label* labelShowing(Node* scene, const std::string& text) {
    for (Node* child : scene->getChildren())
      if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == text)
        return label;
    return nullptr;
  }

  LevelScene* level_ = nullptr;
  RefPtr<LevelScene> keep_;  // the level outlives its hand-over, for checks after it
  long frames_ = 0;
  std::unique_ptr<InputScriptPlayer> script_;
  ScopedSaveFolder saves_;
  ScopedValue<bool> soundOn_{GameData::GetInstance()->soundOn};  // a tap may turn it off
};

}  // namespace cf::test

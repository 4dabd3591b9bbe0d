#pragma once
// The result screen of a level just won, on the built content, with the
// progress store reset to a fresh game in a temporary save folder.

#include <deque>
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/GameData.h"
#include "game/LevelData.h"
#include "game/LevelRecord.h"
#include "game/LevelResult.h"
#include "screens/ResultScene.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/TextFiles.h"

namespace cf::test {

class ResultScreenPlay : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    // A fresh game in this test's save folder: both files written with defaults.
    LevelData::GetInstance()->LoadData();
    GameData::GetInstance()->LoadData();
  }
  void TearDown() override {
    NotificationCenter::getInstance()->removeAllObservers(this);
    result_ = nullptr;
    LevelPlay::TearDown();
  }
  // The result screen of level index `level` won with `score` and `stars`,
  // recorded as the level records it.
  ResultScene* win(int level, int score, int stars) {
    GameEngine* engine = GameEngine::GetInstance();
    engine->currentLevel = level;
    engine->currentZone = level / 15;
    LevelOutcome outcome;
    outcome.levelNumber = level + 1;
    outcome.won = true;
    outcome.score = score;
    outcome.stars = stars;
    RecordLevelResult(outcome);
    result_ = ResultScene::createScene();
    if (result_) Director::getInstance()->runWithScene(result_.get());
    step();
    return result_.get();
  }
  // Counts posts of `name` from now on.
  int* countPosts(const std::string& name) {
    counters_.push_back(0);
    int* counter = &counters_.back();
    NotificationCenter::getInstance()->addObserver(
        this, [counter] { ++*counter; }, name);
    return counter;
  }
  // The save file's text ("" when there is none).
  std::string saveText(const char* file) const { return test::readText(saves_ / file); }
  static LevelRecord& record(int index) { return LevelData::GetInstance()->levels[index]; }
  static std::vector<std::string> labelTexts(const Node* node) {
    std::vector<std::string> texts;
    for (Node* child : node->getChildren())
      if (auto* label = dynamic_cast<Label*>(child)) texts.push_back(label->getString());
    return texts;
  }
  // The image file of a sprite's texture, without its folder.
  static std::string imageOf(const Sprite* sprite) {
    const std::string& path = sprite->getTexture()->getPath();
    return path.substr(path.find_last_of('/') + 1);
  }

  RefPtr<ResultScene> result_;
  std::deque<int> counters_;  // stable addresses
};

}  // namespace cf::test

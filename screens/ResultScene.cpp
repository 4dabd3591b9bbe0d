#include "screens/ResultScene.h"

#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "game/GameEngine.h"
#include "game/GameSound.h"
#include "game/LevelData.h"
#include "game/LevelTuning.h"
#include "game/ProgressTables.h"
#include "game/SceneRoutes.h"
#include "screens/ScreenTimings.h"

namespace cf {

namespace {

Label* addLine(Scene* scene, const std::string& text, float size, float y) {
  const Size win = Director::getInstance()->getWinSize();
  Label* label = Label::createWithTTF(text, "fonts/Regular.ttf", size);
  label->setPosition(win.width / 2, win.height * y);
  scene->addChild(label);
  return label;
}

}  // namespace

ResultScene* ResultScene::createScene() {
  GameSound::GetInstance()->StopAllMusic();
  GameSound::GetInstance()->StopAllSounds();
  return createAutoreleased<ResultScene>();
}

int ResultScene::CommitResult() {
  GameEngine* engine = GameEngine::GetInstance();
  const int index = engine->currentLevel;
  if (!progress::isLevelIndex(index)) return -1;
  const int stars = engine->levelStars;
  const int offered = progress::maxStarsOfLevel(index);
  if (stars < 1 || stars > offered) return -1;
  const int state =
      stars == offered ? progress::kLevelStateWonFully : progress::kLevelStateWonPartly;
  engine->SetLevelStarsEarned(stars);
  engine->SetLevelHighScore(engine->levelScore);
  engine->SetLevelState(index, state);
  LevelData* data = LevelData::GetInstance();
  if (progress::isLevelIndex(index + 1) && data->levels[index + 1].locked) {
    engine->SetLevelLocked(index + 1, false);
    engine->SetLevelState(index + 1, progress::kLevelStateUnlocked);
  }
  data->SaveData();
  return state;
}

bool ResultScene::init() {
  if (!Scene::init()) return false;
  CommitResult();
  GameEngine* engine = GameEngine::GetInstance();
  const int index = engine->currentLevel;
  addLine(this, "Level " + std::to_string(index + 1) + " cleared", 64, 0.72f);
  addLine(this, "Score " + std::to_string(engine->levelScore), 52, 0.55f);
  addLine(this,
          "Stars " + std::to_string(engine->levelStars) + " of " +
              std::to_string(progress::maxStarsOfLevel(index)),
          40, 0.43f);
  addLine(this, "Tap or Enter: next level    R: replay    Escape: menu", 28, 0.2f);

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
    using Key = EventKeyboard::KeyCode;
    if (code == Key::KEY_BACK) Exit();
    if (code == Key::KEY_ENTER || code == Key::KEY_SPACE) NextLevel();
    if (code == Key::KEY_R) Replay();
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  auto* taps = EventListenerTouchOneByOne::create();
  taps->onTouchBegan = [](Touch*, Event*) { return true; };
  taps->onTouchEnded = [](Touch*, Event*) { NextLevel(); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(taps, this);
  return true;
}

void ResultScene::NextLevel() {
  GameEngine* engine = GameEngine::GetInstance();
  engine->currentLevel += 1;
  const int number = engine->currentLevel + 1;
  std::printf("GAMEENGINE: CURR LEVEL ID: %d\n", number);
  if (number > progress::kLevelCount) {
    std::printf("All Levels Are Cleared\n");
    Exit();
    return;
  }
  engine->currentZone = progress::zoneOfLevel(engine->currentLevel);
  engine->SetZoneUnlocked(engine->currentZone);
  if (!FileUtils::getInstance()->isFileExist(LevelDocumentPath(number))) {
    // Levels are added one by one; until this one exists the menu follows.
    std::printf("no document for level %d yet\n", number);
    Exit();
    return;
  }
  ReplaceWithLevel(number, timing::kSceneFade);
}

void ResultScene::Replay() {
  ReplaceWithLevel(CurrentLevelNumber(), timing::kSceneFade);
}

void ResultScene::Exit() {
  ReplaceWithMainMenu(timing::kSceneFade);
}

}  // namespace cf

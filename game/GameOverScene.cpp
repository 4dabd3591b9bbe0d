/*
 * Shows the failure screen and routes the player out of it. The constructor silences the level's
 * audio, then the document loads, InitChilds looks up the two buttons, puts text on them and plays
 * the losing sound, and CreateListeners makes them respond. That order matters: the button
 * pointers are filled before the listener attaches to them, and the sound starts after the
 * silencing.
 */
#include "game/GameOverScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "game/ButtonLabels.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/LevelTuning.h"
#include "game/SceneRoutes.h"
#include "game/SoundFiles.h"
#include "game/TouchTargets.h"
#include "runtime/LHSprite.h"

namespace cf {

namespace {

constexpr ButtonLabel kLabels[] = {
    {"retryBG", "TRY AGAIN !!!", level::kBoldFont, 64, false, {}, "labelTryAgain"},
    {"retryBG", "Retry", level::kRegularFont, 52, true, {150, 42, 0}, "labelRetry"},
    {"exitBG", "Exit", level::kRegularFont, 52, true, {160, 160, 160}, "labelExit"},
};

}  // namespace

GameOverScene* GameOverScene::createScene() {
  return CreateSceneFromDocument<GameOverScene>(kDocument);
}

// Runs before any of the init code, so StopAllSounds cannot cut off the losing sound that
// InitChilds starts later.
GameOverScene::GameOverScene() {
  GameSound::GetInstance()->StopAllMusic();
  GameSound::GetInstance()->StopAllSounds();
}

bool GameOverScene::initWithContentOfFile(const std::string& path) {
  if (!LHScene::initWithContentOfFile(path)) return false;
  InitChilds();
  CreateListeners();
  return true;
}

void GameOverScene::InitChilds() {
  retryButton_ = dynamic_cast<LHSprite*>(getChildNodeWithName("retryBG"));
  exitButton_ = dynamic_cast<LHSprite*>(getChildNodeWithName("exitBG"));
  for (const ButtonLabel& label : kLabels) AddButtonLabel(this, label);
  GameSound::GetInstance()->PlaySound(sounds::kLost);
}

// Needs retryButton_ and exitButton_ from InitChilds. One listener serves both, so the end handler
// tells them apart by node name.
void GameOverScene::CreateListeners() {
  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  Node* const buttons[] = {retryButton_, exitButton_};
  AttachToControls(touches, buttons, 2);

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
    if (code == EventKeyboard::KeyCode::KEY_BACK) ReplaceWithMainMenu(level::kSceneFade);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

bool GameOverScene::onButtonTouchBegan(Touch* touch, Event* event) {
  return PressButton(touch, event);
}

// A finger lifted away from the pressed button changes nothing, which lets the player cancel a
// press by sliding off.
void GameOverScene::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!TouchIsOnTarget(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "retryBG") ReplaceWithLevel(CurrentLevelNumber(), level::kSceneFade);
  if (name == "exitBG") ReplaceWithMainMenu(level::kSceneFade);
}

}  // namespace cf

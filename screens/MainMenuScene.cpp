#include "screens/MainMenuScene.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "game/GameEngine.h"
#include "game/SceneRoutes.h"
#include "screens/ScreenTimings.h"

namespace cf {

MainMenuScene* MainMenuScene::createScene() {
  return createAutoreleased<MainMenuScene>();
}

bool MainMenuScene::init() {
  if (!Scene::init()) return false;
  Size size = Director::getInstance()->getWinSize();
  Director::getInstance()->setClearColor({0.08f, 0.10f, 0.16f, 1});
  Label* title = Label::createWithTTF("Cairnfall", "fonts/Bold.ttf", 100);
  title->setPosition(size.width * 0.5f, size.height * 0.6f);
  title->enableShadow();
  addChild(title);
  Label* hint = Label::createWithTTF("Tap or press Enter to play level 1. Escape quits.",
                                     "fonts/Regular.ttf", 28);
  hint->setPosition(size.width * 0.5f, size.height * 0.35f);
  addChild(hint);
  return true;
}

void MainMenuScene::onEnter() {
  Scene::onEnter();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
    if (code == EventKeyboard::KeyCode::KEY_BACK) Director::getInstance()->end();
    if (code == EventKeyboard::KeyCode::KEY_ENTER) PlayFirstLevel();
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  keyListener_ = keys;
  auto* taps = EventListenerTouchOneByOne::create();
  taps->onTouchBegan = [](Touch*, Event*) { return true; };
  taps->onTouchEnded = [](Touch*, Event*) { PlayFirstLevel(); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(taps, this);
  tapListener_ = taps;
}

void MainMenuScene::PlayFirstLevel() {
  GameEngine::GetInstance()->currentLevel = 0;
  GameEngine::GetInstance()->currentZone = 0;
  ReplaceWithLevel(1, timing::kSceneFade);
}

void MainMenuScene::onExit() {
  if (keyListener_) getEventDispatcher()->removeEventListener(keyListener_);
  if (tapListener_) getEventDispatcher()->removeEventListener(tapListener_);
  keyListener_ = nullptr;
  tapListener_ = nullptr;
  Scene::onExit();
}

}  // namespace cf

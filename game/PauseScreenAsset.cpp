#include "game/PauseScreenAsset.h"

#include "engine/base/NotificationCenter.h"
#include "engine/input/EventListener.h"
#include "game/ButtonLabels.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/LevelTuning.h"
#include "game/SceneRoutes.h"
#include "game/TouchTargets.h"
#include "runtime/LHSprite.h"

namespace cf {

namespace {

constexpr ButtonLabel kLabels[] = {
    {"blueBG", "Continue", level::kBoldFont, 52, true, {0, 103, 2}, "labelContinue"},
    {"retryBG", "Retry", level::kBoldFont, 52, true, {150, 42, 0}, "labelRetry"},
    {"exitBG", "Exit", level::kBoldFont, 52, true, {160, 160, 160}, "labelExit"},
};

}  // namespace

PauseScreenAsset* PauseScreenAsset::createWithName(const std::string& name, const std::string& file,
                                                   Node* parent) {
  return CreateAssetWithName<PauseScreenAsset>(name, file, parent);
}

bool PauseScreenAsset::initWithName(const std::string& name, const std::string& file,
                                    Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  InitChildrens();
  CreateListener();
  return true;
}

void PauseScreenAsset::InitChildrens() {
  continueButton_ = dynamic_cast<LHSprite*>(getChildNodeWithName("blueBG"));
  retryButton_ = dynamic_cast<LHSprite*>(getChildNodeWithName("retryBG"));
  exitButton_ = dynamic_cast<LHSprite*>(getChildNodeWithName("exitBG"));
  for (const ButtonLabel& label : kLabels) AddButtonLabel(this, label);
}

void PauseScreenAsset::CreateListener() {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  Node* const buttons[] = {continueButton_, retryButton_, exitButton_};
  AttachToControls(listener, buttons, 3);
}

void PauseScreenAsset::PauseGame() {
  PlayNodeAnimation(continueButton_, "moveDown");
  PlayNodeAnimation(retryButton_, "moveDown");
  PlayNodeAnimation(exitButton_, "moveUp");
}

void PauseScreenAsset::ContinueGame() {
  PlayNodeAnimation(continueButton_, "moveUp");
  PlayNodeAnimation(retryButton_, "moveUp");
  PlayNodeAnimation(exitButton_, "moveDown");
}

bool PauseScreenAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  return PressButton(touch, event);
}

void PauseScreenAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!TouchIsOnTarget(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "blueBG") {
    ContinueGame();
    NotificationCenter::getInstance()->postNotification("GamePaused");
  } else if (name == "retryBG") {
    ReplaceWithLevel(CurrentLevelNumber(), level::kSceneFade);
  } else if (name == "exitBG") {
    ReplaceWithMainMenu(level::kSceneFade);
  }
}

}  // namespace cf

/*
 * Runs the pause overlay from set-up to choice: initWithName finds and labels the buttons,
 * attaches the touch handling and leaves them hidden. PauseGame makes them visible and slides them
 * in; ContinueGame slides them out and hides them by a timer. The shown_ flag gates new touches,
 * so presses count from the start of the slide in until the slide out begins. A release on a
 * button then resumes, reloads the level or leaves for the main menu.
 */
#include "game/PauseScreenAsset.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "engine/input/EventListener.h"
#include "game/ButtonLabels.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/LevelTuning.h"
#include "game/SceneRoutes.h"
#include "game/TouchTargets.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"

namespace cf {

namespace {

const char* const kHideKey = "PauseScreenAsset::HideButtons";

// Seconds the named document animation of `node` runs; 0 without one.
float AnimationSeconds(Node* node, const char* name) {
  // dynamic_cast on a missing button yields null, so its duration counts as 0.
  auto* animated = dynamic_cast<LHNodeAnimationProtocol*>(node);
  LHAnimation* animation = animated ? animated->getAnimationWithName(name) : nullptr;
  return animation ? animation->totalTime() : 0.0f;
}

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

// Order matters: CreateListener and ShowButtons use the button pointers that InitChildrens fills
// in.
bool PauseScreenAsset::initWithName(const std::string& name, const std::string& file,
                                    Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  InitChildrens();
  CreateListener();
  ShowButtons(false);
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

void PauseScreenAsset::ShowButtons(bool on) {
  for (Node* button : {continueButton_, retryButton_, exitButton_})
    if (button) button->setVisible(on);
}

void PauseScreenAsset::PauseGame() {
  // A hide still pending from ContinueGame would otherwise make the buttons vanish after a quick
  // second pause.
  unschedule(kHideKey);
  shown_ = true;
  ShowButtons(true);
  PlayNodeAnimation(continueButton_, "moveDown");
  PlayNodeAnimation(retryButton_, "moveDown");
  PlayNodeAnimation(exitButton_, "moveUp");
}

void PauseScreenAsset::ContinueGame() {
  PlayNodeAnimation(continueButton_, "moveUp");
  PlayNodeAnimation(retryButton_, "moveUp");
  PlayNodeAnimation(exitButton_, "moveDown");
  // Cleared before the slide ends, so the moving buttons refuse new touches.
  shown_ = false;
  // Their resting places lie outside the design area only: a window of
  // another shape shows the world beyond it, so once they are out they hide.
  const float out = std::max({AnimationSeconds(continueButton_, "moveUp"),
                              AnimationSeconds(retryButton_, "moveUp"),
                              AnimationSeconds(exitButton_, "moveDown")});
  scheduleOnce([this](float) { ShowButtons(false); }, out, kHideKey);
}

bool PauseScreenAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  return shown_ && PressButton(touch, event);
}

void PauseScreenAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  // A finger lifted away from the button it pressed cancels the choice.
  if (!TouchIsOnTarget(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "blueBG") {
    // The slide out starts before the notice is posted, so shown_ is already false when observers
    // hear of it.
    ContinueGame();
    NotificationCenter::getInstance()->postNotification("GamePaused");
  } else if (name == "retryBG") {
    ReplaceWithLevel(CurrentLevelNumber(), level::kSceneFade);
  } else if (name == "exitBG") {
    ReplaceWithMainMenu(level::kSceneFade);
  }
}

}  // namespace cf

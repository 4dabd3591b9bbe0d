/*
 * Slides three labelled buttons in and out over a dimmed level and turns a finished press on one
 * into its effect. Initialisation looks up the sprites, builds the dimming and the touch listener,
 * and leaves the buttons hidden until PauseGame. PauseGame and ContinueGame share shown_, which
 * gates new presses, and a delayed hide, which a new pause has to cancel. On release the touched
 * node's name picks between resuming, changing scene and switching the sound.
 */
#include "game/PauseScreenAsset.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "game/ButtonLabels.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/LevelTuning.h"
#include "game/Notifications.h"
#include "game/SceneRoutes.h"
#include "game/TouchTargets.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"

namespace cf {

namespace {

// Names the delayed hide that ContinueGame schedules, so that PauseGame can cancel it.
const char* const kHideKey = "PauseScreenAsset::HideButtons";

// Seconds the named document animation of `node` runs; 0 without one.
float AnimationSeconds(Node* node, const char* name) {
  // The cast of a null node gives null, so a missing button counts as 0 seconds here.
  auto* animated = dynamic_cast<LHNodeAnimationProtocol*>(node);
  LHAnimation* animation = animated ? animated->getAnimationWithName(name) : nullptr;
  return animation ? animation->totalTime() : 0.0f;
}

// The first string of a row is the button's node name, which InitChildrens looks up and
// onButtonTouchEnded compares: a renamed button must change in all three places. The sound switch
// has no row, as it carries no text.
constexpr ButtonLabel kLabels[] = {
    {"blueBG", "Continue", level::kBoldFont, 52, true, {0, 103, 2}, "labelContinue"},
    {"retryBG", "Retry", level::kBoldFont, 52, true, {150, 42, 0}, "labelRetry"},
    {"exitBG", "Exit", level::kBoldFont, 52, true, {160, 160, 160}, "labelExit"},
};

// The dimming: dark blue over the whole window, however wide or tall.
constexpr Color4F kDimColour{0.02f, 0.03f, 0.12f, 1.0f};
// The fill colour is opaque, so this alone sets the strength: 120 of 255 is about 47 percent.
constexpr uint8_t kDimOpacity = 120;
constexpr float kDimFade = 0.25f;
constexpr float kDimReach = 1.5f;  // window sizes from the overlay's centre
constexpr int kDimDepth = -1;      // under the buttons

}  // namespace

PauseScreenAsset* PauseScreenAsset::createWithName(const std::string& name, const std::string& file,
                                                   Node* parent) {
  return CreateAssetWithName<PauseScreenAsset>(name, file, parent);
}

// The order matters: the base class has to build the tree before children can be found in it, and
// the listener is attached to the pointers that InitChildrens stores.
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
  soundButton_ = dynamic_cast<LHSprite*>(getChildNodeWithName("soundButton"));
  for (const ButtonLabel& label : kLabels) AddButtonLabel(this, label);
  ShowSoundSetting();

  // The field behind the buttons dims while paused: the level waits there.
  const Size win = Director::getInstance()->getWinSize();
  auto* dim = DrawNode::create();
  dim->drawSolidRect({-win.width * kDimReach, -win.height * kDimReach},
                     {win.width * kDimReach, win.height * kDimReach}, kDimColour);
  dim_ = dim;
  dim_->setCascadeOpacityEnabled(true);
  // Starts clear and hidden, so that the first FadeDim(true) rises from nothing.
  dim_->setOpacity(0);
  dim_->setVisible(false);
  addChild(dim_, kDimDepth);
}

// Reads the setting afresh. PauseGame calls it too, so the switch is right even if the sound was
// changed elsewhere since the last pause.
void PauseScreenAsset::ShowSoundSetting() {
  PlayNodeAnimation(soundButton_,
                    GameData::GetInstance()->soundOn ? "SoundOnNormal" : "SoundOffNormal");
}

void PauseScreenAsset::FadeDim(bool in) {
  if (!dim_) return;
  // Without this, a pause during the fade out would leave the old sequence running, and its last
  // step would hide the dimming in the middle of the new pause.
  dim_->stopAllActions();
  dim_->setVisible(true);
  if (in) {
    dim_->runAction(FadeTo::create(kDimFade, kDimOpacity));
    return;
  }
  dim_->runAction(Sequence::create(FadeTo::create(kDimFade, 0),
                                   CallFunc::create([this] { dim_->setVisible(false); })));
}

void PauseScreenAsset::CreateListener() {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  Node* const buttons[] = {continueButton_, retryButton_, exitButton_, soundButton_};
  AttachToControls(listener, buttons, 4);
}

void PauseScreenAsset::ShowButtons(bool on) {
  for (Node* button : {continueButton_, retryButton_, exitButton_})
    if (button) button->setVisible(on);
}

void PauseScreenAsset::PauseGame() {
  // A pause soon after a continue may find the hide still waiting; left there, it would take the
  // buttons away while the game is paused.
  unschedule(kHideKey);
  shown_ = true;
  ShowButtons(true);
  ShowSoundSetting();
  FadeDim(true);
  PlayNodeAnimation(continueButton_, "moveDown");
  PlayNodeAnimation(retryButton_, "moveDown");
  PlayNodeAnimation(exitButton_, "moveUp");
}

void PauseScreenAsset::ContinueGame() {
  PlayNodeAnimation(continueButton_, "moveUp");
  PlayNodeAnimation(retryButton_, "moveUp");
  PlayNodeAnimation(exitButton_, "moveDown");
  // Cleared before the slide ends, so buttons on their way out take no new press.
  shown_ = false;
  FadeDim(false);
  // Their resting places lie outside the design area only: a window of
  // another shape shows the world beyond it, so once they are out they hide.
  const float out = std::max({AnimationSeconds(continueButton_, "moveUp"),
                              AnimationSeconds(retryButton_, "moveUp"),
                              AnimationSeconds(exitButton_, "moveDown")});
  // The longest of the three slides sets the delay: with 0.4, 0.4 and 0.6 seconds, all hide after
  // 0.6.
  scheduleOnce([this](float) { ShowButtons(false); }, out, kHideKey);
}

bool PauseScreenAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  // While shown_ is false this refuses the touch, so the listener neither claims nor swallows it.
  return shown_ && PressButton(touch, event);
}

void PauseScreenAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  // A finger that slid off the button before lifting does nothing.
  if (!TouchIsOnTarget(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "blueBG") {
    ContinueGame();
    NotificationCenter::getInstance()->postNotification(notification::kGamePaused);
  } else if (name == "retryBG") {
    ReplaceWithLevel(CurrentLevelNumber(), level::kSceneFade);
  } else if (name == "exitBG") {
    ReplaceWithMainMenu(level::kSceneFade);
  } else if (name == "soundButton") {
    GameSound* sound = GameSound::GetInstance();
    // The flip comes before ShowSoundSetting, which draws the stored setting. Music is started
    // again only when the sound has just been turned on.
    const bool on = sound->FlipSound();
    ShowSoundSetting();
    if (on) sound->PlayZoneMusic(GameEngine::GetInstance()->currentZone);
  }
}

}  // namespace cf

/*
 * Builds the failure screen and wires its input. The constructor silences the level; then
 * initWithContentOfFile has the base class load the document, InitChilds look up the buttons and
 * add the texts, and CreateListeners attach to those buttons, an order each step relies on. A
 * touch leads to a change of scene by the name of the button hit. Keys pass through a KeyFocus
 * child that taps the same buttons, except Back, which is handled here.
 */
#include "game/GameOverScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "game/ButtonLabels.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/KeyFocus.h"
#include "game/LevelTuning.h"
#include "game/SceneRoutes.h"
#include "game/SoundFiles.h"
#include "game/TouchTargets.h"
#include "runtime/LHSprite.h"

namespace cf {

namespace {

// The heading has to stay the first row: AddReason recognises it by kLabels[0].text.
constexpr ButtonLabel kLabels[] = {
    {"retryBG", "TRY AGAIN !!!", level::kBoldFont, 64, false, {}, "labelTryAgain"},
    {"retryBG", "Retry", level::kRegularFont, 52, true, {150, 42, 0}, "labelRetry"},
    {"exitBG", "Exit", level::kRegularFont, 52, true, {160, 160, 160}, "labelExit"},
};

// One short line under the heading: why the level was lost.
const char* ReasonText(LevelFailure why) {
  switch (why) {
    case LevelFailure::Boundary:
      return "A shape fell off the edge";
    case LevelFailure::Time:
      return "Out of time";
    case LevelFailure::NoStar:
      return "No star won";
    case LevelFailure::None:
      break;
  }
  return "";
}

constexpr float kReasonFontSize = 30;
constexpr float kReasonBelowHeading = 100;  // points from the heading's centre
const Color3B kReasonColour{255, 210, 140};

}  // namespace

GameOverScene* GameOverScene::createScene() {
  return CreateSceneFromDocument<GameOverScene>(kDocument);
}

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
  AddReason();
  // Comes after the constructor's StopAllSounds, which would otherwise cut it off.
  GameSound::GetInstance()->PlaySound(sounds::kLost);
}

// Under the heading, which the document places on the Retry button.
void GameOverScene::AddReason() {
  const std::string text = ReasonText(GameEngine::GetInstance()->levelFailure);
  // With LevelFailure::None or without a Retry button no line is made, and reason_ stays null.
  if (text.empty() || !retryButton_) return;
  Label* heading = nullptr;
  // The heading is found by its text among the button's children, so the labels must be in place
  // before AddReason runs.
  for (Node* child : retryButton_->getChildren())
    if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == kLabels[0].text)
      heading = label;
  if (!heading) return;
  reason_ = Label::createWithTTF(text, std::string(level::kRegularFont), kReasonFontSize);
  reason_->setColor(kReasonColour);
  reason_->enableShadow();
  // Heading and reason are both children of the Retry button and share its coordinates: a heading
  // at y 300 puts the reason at y 200.
  reason_->setPosition(heading->getPosition() - Vec2(0, kReasonBelowHeading));
  retryButton_->addChild(reason_);
}

void GameOverScene::CreateListeners() {
  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  Node* const buttons[] = {retryButton_, exitButton_};
  AttachToControls(touches, buttons, 2);

  auto* focus = KeyFocus::create(nullptr);
  addChild(focus, kKeyFocusZ);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [focus](EventKeyboard::KeyCode code, Event*) { focus->onKey(code, true); };
  keys->onKeyReleased = [focus](EventKeyboard::KeyCode code, Event*) {
    // Releases are passed on too, because KeyFocus has to see Shift go up.
    focus->onKey(code, false);
    if (code == EventKeyboard::KeyCode::KEY_BACK) ReplaceWithMainMenu(level::kSceneFade);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

bool GameOverScene::onButtonTouchBegan(Touch* touch, Event* event) {
  return PressButton(touch, event);
}

void GameOverScene::onButtonTouchEnded(Touch* touch, Event* event) {
  // A release that fails this test ends the touch without leaving the screen.
  if (!TouchIsOnTarget(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "retryBG") ReplaceWithLevel(CurrentLevelNumber(), level::kSceneFade);
  if (name == "exitBG") ReplaceWithMainMenu(level::kSceneFade);
}

}  // namespace cf

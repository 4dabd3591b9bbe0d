// The main menu's taps and back key.

#include <string>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/widgets/PageView.h"
#include "game/ButtonLabels.h"
#include "game/GameData.h"
#include "game/GameSound.h"
#include "game/KeyFocus.h"
#include "game/SoundFiles.h"
#include "game/TouchTargets.h"
#include "runtime/LHNode.h"
#include "runtime/LHSprite.h"
#include "screens/LevelScreenAsset.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuTables.h"
#include "screens/ShareService.h"
#include "screens/ZoneAsset.h"

namespace cf {

namespace {

constexpr const char* kWaveKey = "ButtonWaveAnim";

bool IsMenuButton(const std::string& name) {
  return name == "rateButton" || name == "shareButton" || name == "leaderboardButton" ||
         name == "aboutButton";
}

Node* ZoneTapArea(ZoneAsset* card) {
  return card ? card->getChildNodeWithName("zone") : nullptr;
}

}  // namespace

void MainMenuScene::StartButtonWave() {
  schedule([this](float dt) { ButtonWaveAnim(dt); }, menu::kButtonWaveEvery, kWaveKey);
}

void MainMenuScene::StopButtonWave() {
  unschedule(kWaveKey);
}

void MainMenuScene::ButtonWaveAnim(float) {
  if (m_currentPage == 0) PlayNodeAnimation(m_buttonNode, "buttonWave");
}

void MainMenuScene::SetControlTouch(Node* control, bool on) {
  if (!control) return;
  if (on)
    getEventDispatcher()->resumeEventListenersForTarget(control);
  else
    getEventDispatcher()->pauseEventListenersForTarget(control);
}

void MainMenuScene::SetZoneCardsTouch(bool on) {
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    SetControlTouch(ZoneTapArea(m_zoneCards[z]), on);
}

void MainMenuScene::EnableButtonTouch(bool on) {
  for (Node* b : {m_soundButton, m_rateButton, m_shareButton, m_leaderboardButton, m_aboutButton})
    SetControlTouch(b, on);
}

void MainMenuScene::CreateTouchListeners() {
  m_touchListener = EventListenerTouchOneByOne::create();
  m_touchListener->setSwallowTouches(true);
  m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  std::vector<Node*> controls = {m_arrowRight, m_arrowLeft, m_backButton};
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    controls.push_back(ZoneTapArea(m_zoneCards[z]));
  for (Node* b : {static_cast<Node*>(m_playButton), static_cast<Node*>(m_soundButton),
                  static_cast<Node*>(m_rateButton), static_cast<Node*>(m_shareButton),
                  static_cast<Node*>(m_leaderboardButton), static_cast<Node*>(m_aboutButton)})
    controls.push_back(b);
  for (Node* control : controls)
    if (control)
      getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener->clone(),
                                                                   control);
  SetControlTouch(m_backButton, false);

  m_keyFocus = KeyFocus::create([this](const Node* n) { return TakesKeyFocus(n); });
  addChild(m_keyFocus, kKeyFocusZ);
  m_keyListener = EventListenerKeyboard::create();
  // A key's tap goes where a finger's would: the handlers refuse it as they
  // refuse a tap while the menu is busy.
  m_keyListener->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
    m_keyFocus->onKey(code, true);
  };
  m_keyListener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) {
    m_keyFocus->onKey(code, false);
    onKeyReleased(code, e);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener.get(), this);
}

bool MainMenuScene::TakesKeyFocus(const Node* control) const {
  if (control == m_disableLayer) return false;
  const std::pair<bool, const Node*> layers[] = {{m_aboutShown, m_aboutScreen},
                                                 {m_shareShown, m_shareScreen},
                                                 {m_levelScreenShown, m_levelScreen},
                                                 {m_leaderboardShown, m_leaderboardScreen}};
  for (const auto& [shown, layer] : layers)
    if (shown) return IsWithin(control, layer);
  for (const auto& layer : layers)
    if (IsWithin(control, layer.second)) return false;
  return true;
}

bool MainMenuScene::onButtonTouchBegan(Touch* touch, Event* event) {
  if (m_touchDisabled) return false;
  if (!TouchIsOnTarget(touch, event)) return false;
  Node* target = event->getCurrentTarget();
  if (!target->isVisible()) return false;
  const std::string name = target->getName();
  if (IsMenuButton(name)) PlayNodeAnimation(target, "Selected");
  if (name == "soundButton")
    PlayNodeAnimation(target,
                      GameData::GetInstance()->soundOn ? "SoundOffSelected" : "SoundOnSelected");
  GameSound::GetInstance()->PlaySound(sounds::kButtonPressed);
  StopButtonWave();
  return true;
}

void MainMenuScene::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!TouchIsOnTarget(touch, event)) {
    ResetButtons();
    StartButtonWave();
    return;
  }
  Node* target = event->getCurrentTarget();
  const std::string name = target->getName();
  if (IsMenuButton(name)) PlayNodeAnimation(target, "Normal");
  if (name == "arrowRight" || name == "playButton") {
    ScrollZone(true);
  } else if (name == "arrowLeft") {
    ScrollZone(false);
  } else if (name == "zone") {
    UpdateState(1);
  } else if (name == "backButton1") {
    RemoveLevelScreen(nullptr);
  } else if (name == "rateButton") {
    OpenMakerPage();
  } else if (name == "shareButton") {
    ShowShareScreen();
  } else if (name == "leaderboardButton") {
    ShowLeaderboardScreen();
  } else if (name == "aboutButton") {
    ShowAboutScreen();
  } else if (name == "soundButton") {
    GameSound* sound = GameSound::GetInstance();
    const bool on = sound->FlipSound();
    PlayNodeAnimation(target, on ? "SoundOnNormal" : "SoundOffNormal");
    if (on) sound->PlayMenuMusic();
  }
  StartButtonWave();
}

void MainMenuScene::ResetButtons() {
  for (Node* b : {m_aboutButton, m_leaderboardButton, m_shareButton, m_rateButton})
    PlayNodeAnimation(b, "Normal");
  PlayNodeAnimation(m_soundButton,
                    GameData::GetInstance()->soundOn ? "SoundOnNormal" : "SoundOffNormal");
}

void MainMenuScene::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
  if (code != EventKeyboard::KeyCode::KEY_BACK) return;
  if (m_aboutShown) {
    RemoveAboutScreen(nullptr);
  } else if (m_shareShown) {
    RemoveShareScreen(nullptr);
  } else if (m_levelScreenShown) {
    RemoveLevelScreen(nullptr);
  } else if (m_leaderboardShown) {
    RemoveLeaderboardScreen(nullptr);
  } else if (m_currentPage != 0) {
    m_zonePages->scrollToPage(0);
  } else {
    Director::getInstance()->end();
  }
}

}  // namespace cf

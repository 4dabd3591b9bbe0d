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

// StartButtonWave and StopButtonWave must use the same key, as unschedule finds the timer by it.
constexpr const char* kWaveKey = "ButtonWaveAnim";

// A card that could not be made gives nullptr, which SetControlTouch and the listener loop both
// skip, so callers need no check of their own.
Node* ZoneTapArea(ZoneAsset* card) {
  return card ? card->getChildNodeWithName("zone") : nullptr;
}

}  // namespace

void MainMenuScene::StartButtonWave() {
  schedule([this](float) { ButtonWaveAnim(); }, menu::kButtonWaveEvery, kWaveKey);
}

void MainMenuScene::StopButtonWave() {
  unschedule(kWaveKey);
}

// The timer keeps running on the zone pages and only the animation is skipped there, so turning
// back to the title needs no restart.
void MainMenuScene::ButtonWaveAnim() {
  if (m_currentPage == 0) PlayNodeAnimation(m_nodes.buttonNode, "buttonWave");
}

// Pausing keeps the listener registered, so a control can be switched off and on any number of
// times without being given a new one. Null is accepted because controls missing from the document
// stay null in MenuNodes.
void MainMenuScene::SetControlTouch(Node* control, bool on) {
  if (!control) return;
  if (on)
    getEventDispatcher()->resumeEventListenersForTarget(control);
  else
    getEventDispatcher()->pauseEventListenersForTarget(control);
}

// The range is the one CreateTouchListeners uses: cards past kPlayableZoneCount get no listener,
// so there is nothing to switch for them.
void MainMenuScene::SetZoneCardsTouch(bool on) {
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    SetControlTouch(ZoneTapArea(m_nodes.zoneCards[z]), on);
}

void MainMenuScene::EnableButtonTouch(bool on) {
  for (Node* b : {m_nodes.soundButton, m_nodes.rateButton, m_nodes.shareButton,
                  m_nodes.leaderboardButton, m_nodes.aboutButton})
    SetControlTouch(b, on);
}

// Needs the buttons from InitLevelChilds and the cards from CreateZones, since listeners attach to
// the nodes as they are now. m_touchListener itself is never registered; it is the pattern that is
// cloned, because a listener can belong to one node only.
void MainMenuScene::CreateTouchListeners() {
  m_touchListener = EventListenerTouchOneByOne::create();
  m_touchListener->setSwallowTouches(true);
  m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  std::vector<Node*> controls = {m_nodes.arrowRight, m_nodes.arrowLeft, m_nodes.backButton};
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    controls.push_back(ZoneTapArea(m_nodes.zoneCards[z]));
  for (Node* b :
       {static_cast<Node*>(m_nodes.playButton), static_cast<Node*>(m_nodes.soundButton),
        static_cast<Node*>(m_nodes.rateButton), static_cast<Node*>(m_nodes.shareButton),
        static_cast<Node*>(m_nodes.leaderboardButton), static_cast<Node*>(m_nodes.aboutButton)})
    controls.push_back(b);
  for (Node* control : controls)
    if (control)
      getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener->clone(),
                                                                   control);
  // The back button starts hidden, so its listener starts paused; ShowLevelScreen resumes it.
  SetControlTouch(m_nodes.backButton, false);

  m_nodes.keyFocus = KeyFocus::create([this](const Node* n) { return TakesKeyFocus(n); });
  addChild(m_nodes.keyFocus, kKeyFocusZ);
  m_keyListener = EventListenerKeyboard::create();
  // A key's tap goes where a finger's would: the handlers refuse it as they
  // refuse a tap while the menu is busy.
  m_keyListener->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
    m_nodes.keyFocus->onKey(code, true);
  };
  // The key focus sees the release first, then onKeyReleased, which acts on the back key alone.
  m_keyListener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) {
    m_nodes.keyFocus->onKey(code, false);
    onKeyReleased(code, e);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener.get(), this);
}

// While something lies over the pages, only what is inside it qualifies. With nothing up, the
// overlays and the grid are still in the tree, merely hidden or out of view, so their controls
// have to be ruled out one layer at a time.
bool MainMenuScene::TakesKeyFocus(const Node* control) const {
  if (control == m_nodes.disableLayer) return false;
  if (overlay_ != Overlay::None) return IsWithin(control, OverlayNode(overlay_));
  for (Overlay layer : {Overlay::About, Overlay::Share, Overlay::LevelGrid, Overlay::Leaderboard})
    if (IsWithin(control, OverlayNode(layer))) return false;
  return true;
}

// Returning true claims the touch, and only then does onButtonTouchEnded run for it. Each refusal
// comes before any sound or animation, so a refused tap leaves no trace.
bool MainMenuScene::onButtonTouchBegan(Touch* touch, Event* event) {
  if (m_touchDisabled) return false;
  if (!TouchIsOnTarget(touch, event)) return false;
  Node* target = event->getCurrentTarget();
  // Arrows hidden by UpdateArrows keep an active listener; this check is what makes them dead to
  // taps.
  if (!target->isVisible()) return false;
  const std::string name = target->getName();
  for (const MenuAction& action : Actions())
    if (action.pressFace && action.control == name) PlayNodeAnimation(target, "Selected");
  // The pressed face previews what the release will bring: with sound on it shows
  // "SoundOffSelected", and the release then flips to "SoundOffNormal".
  if (name == "soundButton")
    PlayNodeAnimation(target,
                      GameData::GetInstance()->soundOn ? "SoundOffSelected" : "SoundOnSelected");
  GameSound::GetInstance()->PlaySound(sounds::kButtonPressed);
  StopButtonWave();
  return true;
}

// A finger that slid off its control cancels the tap: the faces go back and no action runs.
void MainMenuScene::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!TouchIsOnTarget(touch, event)) {
    ResetButtons();
    StartButtonWave();
    return;
  }
  Node* target = event->getCurrentTarget();
  const std::string name = target->getName();
  // The entry is found by the target's node name. The zone cards' tap areas share the name "zone",
  // so the action cannot tell which card was hit; ShowLevelScreen takes the zone from the engine's
  // currentZone instead.
  for (const MenuAction& action : Actions()) {
    if (action.control != name) continue;
    if (action.pressFace) PlayNodeAnimation(target, "Normal");
    action.act(*this, target);
    break;
  }
  StartButtonWave();
}

// The lambdas capture nothing, so they convert to plain function pointers, and the static array
// outlives the returned span. A new control needs an entry here and a listener from
// CreateTouchListeners.
std::span<const MainMenuScene::MenuAction> MainMenuScene::Actions() {
  static constexpr MenuAction kActions[] = {
      {"playButton", false, [](MainMenuScene& menu, Node*) { menu.ScrollZone(true); }},
      {"arrowRight", false, [](MainMenuScene& menu, Node*) { menu.ScrollZone(true); }},
      {"arrowLeft", false, [](MainMenuScene& menu, Node*) { menu.ScrollZone(false); }},
      {"zone", false, [](MainMenuScene& menu, Node*) { menu.UpdateState(1); }},
      {"backButton1", false, [](MainMenuScene& menu, Node*) { menu.RemoveLevelScreen(); }},
      {"rateButton", true, [](MainMenuScene&, Node*) { OpenMakerPage(); }},
      {"shareButton", true, [](MainMenuScene& menu, Node*) { menu.ShowShareScreen(); }},
      {"leaderboardButton", true, [](MainMenuScene& menu, Node*) { menu.ShowLeaderboardScreen(); }},
      {"aboutButton", true, [](MainMenuScene& menu, Node*) { menu.ShowAboutScreen(); }},
      {"soundButton", false,
       [](MainMenuScene&, Node* button) {
         GameSound* sound = GameSound::GetInstance();
         // The value returned is the state after the flip, so it picks the new face and decides
         // whether music starts.
         const bool on = sound->FlipSound();
         PlayNodeAnimation(button, on ? "SoundOnNormal" : "SoundOffNormal");
         if (on) sound->PlayMenuMusic();
       }},
  };
  return kActions;
}

// Resets every face rather than tracking which button was pressed. The sound button is apart
// because its resting face depends on the setting.
void MainMenuScene::ResetButtons() {
  for (Node* b :
       {m_nodes.aboutButton, m_nodes.leaderboardButton, m_nodes.shareButton, m_nodes.rateButton})
    PlayNodeAnimation(b, "Normal");
  PlayNodeAnimation(m_nodes.soundButton,
                    GameData::GetInstance()->soundOn ? "SoundOnNormal" : "SoundOffNormal");
}

// One press undoes one layer. With the grid open on page 3, the first press closes the grid, the
// second scrolls to the title and the third ends the game. The scroll leaves m_currentPage alone;
// pageViewEvent updates it when the page turns.
void MainMenuScene::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
  if (code != EventKeyboard::KeyCode::KEY_BACK) return;
  if (overlay_ == Overlay::LevelGrid)
    RemoveLevelScreen();
  else if (overlay_ != Overlay::None)
    SlideOverlay(overlay_, false);
  else if (m_currentPage != 0)
    m_nodes.zonePages->scrollToPage(0);
  else
    Director::getInstance()->end();
}

}  // namespace cf

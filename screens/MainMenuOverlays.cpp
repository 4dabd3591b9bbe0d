// What the main menu lays over its pages: the dimming layer with the about,
// share and score board overlays, and the level grid of a zone.

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/widgets/PageView.h"
#include "game/ButtonLabels.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/SceneRoutes.h"
#include "runtime/LHAsset.h"
#include "runtime/LHNode.h"
#include "runtime/LHSprite.h"
#include "screens/LevelScreenAsset.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuTables.h"
#include "screens/OverlayControls.h"
#include "screens/ScreenTimings.h"
#include "screens/ZoneAsset.h"

namespace cf {

void MainMenuScene::ShowDisableLayer(bool on) {
  m_touchDisabled = on;
  m_zonePages->setTouchEnabled(!on);
  if (on)
    StopButtonWave();
  else
    StartButtonWave();
  if (m_disableLayer)
    m_disableLayer->runAction(FadeTo::create(menu::kDimmingFade, on ? menu::kDimmingOpacity : 0));
}

void MainMenuScene::SlideOverlay(Node* overlay, bool& shown, bool in) {
  if (!overlay) return;
  ShowDisableLayer(in);
  const Size win = Director::getInstance()->getWinSize();
  const Vec2 to = in ? Vec2(win.width / 2, win.height / 2) : Vec2(win.width / 2, -2 * win.height);
  SlideOverlayTo(overlay, to, in, menu::kOverlaySlide);
  shown = in;
}

void MainMenuScene::ShowAboutScreen() {
  SlideOverlay(m_aboutScreen, m_aboutShown, true);
}
void MainMenuScene::RemoveAboutScreen(Ref*) {
  SlideOverlay(m_aboutScreen, m_aboutShown, false);
}
void MainMenuScene::ShowShareScreen() {
  SlideOverlay(m_shareScreen, m_shareShown, true);
}
void MainMenuScene::RemoveShareScreen(Ref*) {
  SlideOverlay(m_shareScreen, m_shareShown, false);
}
void MainMenuScene::ShowLeaderboardScreen() {
  SlideOverlay(m_leaderboardScreen, m_leaderboardShown, true);
}
void MainMenuScene::RemoveLeaderboardScreen(Ref*) {
  SlideOverlay(m_leaderboardScreen, m_leaderboardShown, false);
}

void MainMenuScene::UpdateState(int state) {
  if (state == 1) ShowLevelScreen();
}

void MainMenuScene::ShowLevelScreen() {
  GameEngine* engine = GameEngine::GetInstance();
  const int zone = engine->currentZone;
  if (!progress::isPlayableZone(zone)) return;
  if (GameData::GetInstance()->isZoneLocked(zone)) {
    if (engine->GetTotalStarsWon() < progress::kZoneStarThreshold[zone]) return;
    if (LHSprite* lock = m_zoneCards[zone] ? m_zoneCards[zone]->getLock() : nullptr) {
      lock->setCascadeOpacityEnabled(true);
      lock->runAction(FadeTo::create(menu::kLockFade, 0));
    }
    engine->SetZoneUnlocked(zone);
    return;
  }
  // No grid (its document could not be read, as logged when the menu was
  // made): the zone cards stay, rather than a screen with nothing to tap.
  if (!m_levelScreen) return;
  m_zonePages->setVisible(false);
  m_levelScreen->UpdateZoneProgress();
  m_levelScreen->setVisible(true);
  for (Node* arrow : {m_arrowRight, m_arrowLeft}) {
    if (arrow) arrow->setVisible(false);
    SetControlTouch(arrow, false);
  }
  if (m_backButton) m_backButton->setVisible(true);
  SetControlTouch(m_backButton, true);
  PlayNodeAnimation(m_buttonNode, "showBackSound");
  EnableButtonTouch(false);
  SetZoneCardsTouch(false);
  if (m_zoneNumberAsset) m_zoneNumberAsset->setVisible(false);
  m_levelScreenShown = true;
}

void MainMenuScene::RemoveLevelScreen(Ref*) {
  m_zonePages->setVisible(true);
  if (m_levelScreen) {
    m_levelScreen->setVisible(false);
    m_levelScreen->SetTouch(false);
  }
  UpdateArrows();
  SetControlTouch(m_arrowRight, true);
  SetControlTouch(m_arrowLeft, true);
  if (m_backButton) m_backButton->setVisible(false);
  SetControlTouch(m_backButton, false);
  PlayNodeAnimation(m_buttonNode, "hideBackButton");
  EnableButtonTouch(true);
  SetZoneCardsTouch(true);
  if (m_zoneNumberAsset) m_zoneNumberAsset->setVisible(true);
  m_touchDisabled = false;
  m_levelScreenShown = false;
}

void MainMenuScene::LaunchLevel(Ref*) {
  ReplaceWithLevel(CurrentLevelNumber(), timing::kSceneFade);
}

}  // namespace cf

// What the main menu lays over its pages: the dimming layer with the about,
// share and score board overlays, and the level grid of a zone.

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/widgets/PageView.h"
#include "game/ButtonLabels.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/LevelResult.h"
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

// The flag and the page view change at once while the dimming takes kDimmingFade to fade, so taps
// are refused from the start of a slide. A missing dimming picture costs only the fade; the menu
// is still blocked and released.
void MainMenuScene::ShowDisableLayer(bool on) {
  m_touchDisabled = on;
  m_nodes.zonePages->setTouchEnabled(!on);
  if (on)
    StopButtonWave();
  else
    StartButtonWave();
  if (m_nodes.disableLayer)
    m_nodes.disableLayer->runAction(
        FadeTo::create(menu::kDimmingFade, on ? menu::kDimmingOpacity : 0));
}

// Overlay::None falls to the default. The other cases can give nullptr too, when that overlay
// could not be made.
Node* MainMenuScene::OverlayNode(Overlay which) const {
  switch (which) {
    case Overlay::About:
      return m_nodes.aboutScreen;
    case Overlay::Share:
      return m_nodes.shareScreen;
    case Overlay::Leaderboard:
      return m_nodes.leaderboardScreen;
    case Overlay::LevelGrid:
      return m_nodes.levelScreen;
    default:
      return nullptr;
  }
}

void MainMenuScene::SlideOverlay(Overlay which, bool in) {
  // The level grid is switched by visibility in ShowLevelScreen and RemoveLevelScreen, so it never
  // slides. Leaving before ShowDisableLayer matters: a missing overlay would otherwise block the
  // menu with nothing on screen to close.
  Node* overlay = which == Overlay::LevelGrid ? nullptr : OverlayNode(which);
  if (!overlay) return;
  ShowDisableLayer(in);
  const Size win = Director::getInstance()->getWinSize();
  // In a 1280 by 720 window an overlay slides in to (640, 360) and away to (640, -1440), the spot
  // where CreateOverlays first puts it.
  const Vec2 to = in ? Vec2(win.width / 2, win.height / 2) : Vec2(win.width / 2, -2 * win.height);
  SlideOverlayTo(overlay, to, in, menu::kOverlaySlide);
  // Removing an overlay other than the current one leaves overlay_ as it is.
  if (in)
    overlay_ = which;
  else if (overlay_ == which)
    overlay_ = Overlay::None;
}

// Works on the zone that UpdateArrows last stored in the engine. A locked zone takes two taps: the
// first unlocks it if enough stars are won and fades the lock, the next opens the grid.
void MainMenuScene::ShowLevelScreen() {
  GameEngine* engine = GameEngine::GetInstance();
  const int zone = engine->currentZone;
  if (!progress::isPlayableZone(zone)) return;
  if (GameData::GetInstance()->isZoneLocked(zone)) {
    if (!UnlockZoneWhenEarned(zone)) return;
    if (LHSprite* lock = m_nodes.zoneCards[zone] ? m_nodes.zoneCards[zone]->getLock() : nullptr) {
      // Without cascading, the fade would change the lock sprite alone and leave its children
      // opaque.
      lock->setCascadeOpacityEnabled(true);
      lock->runAction(FadeTo::create(menu::kLockFade, 0));
    }
    return;
  }
  // No grid (its document could not be read, as logged when the menu was
  // made): the zone cards stay, rather than a screen with nothing to tap.
  if (!m_nodes.levelScreen) return;
  m_nodes.zonePages->setVisible(false);
  // Refreshed while still hidden, so the grid does not appear with another zone's progress.
  m_nodes.levelScreen->UpdateZoneProgress();
  m_nodes.levelScreen->setVisible(true);
  for (Node* arrow : {m_nodes.arrowRight, m_nodes.arrowLeft}) {
    if (arrow) arrow->setVisible(false);
    SetControlTouch(arrow, false);
  }
  if (m_nodes.backButton) m_nodes.backButton->setVisible(true);
  // Showing the button is not enough, as its listener has been paused since set-up.
  SetControlTouch(m_nodes.backButton, true);
  PlayNodeAnimation(m_nodes.buttonNode, "showBackSound");
  // The back button shares ButtonNode with these buttons but is not in EnableButtonTouch's list,
  // so it stays on.
  EnableButtonTouch(false);
  SetZoneCardsTouch(false);
  if (m_nodes.zoneNumberAsset) m_nodes.zoneNumberAsset->setVisible(false);
  overlay_ = Overlay::LevelGrid;
}

// Undoes ShowLevelScreen step by step; a control hidden or paused there must be restored here.
void MainMenuScene::RemoveLevelScreen() {
  m_nodes.zonePages->setVisible(true);
  if (m_nodes.levelScreen) {
    m_nodes.levelScreen->setVisible(false);
    m_nodes.levelScreen->SetTouch(false);
  }
  // Which arrows return depends on the page, so UpdateArrows decides. Both listeners are resumed
  // regardless, since a hidden arrow refuses its taps.
  UpdateArrows();
  SetControlTouch(m_nodes.arrowRight, true);
  SetControlTouch(m_nodes.arrowLeft, true);
  if (m_nodes.backButton) m_nodes.backButton->setVisible(false);
  SetControlTouch(m_nodes.backButton, false);
  PlayNodeAnimation(m_nodes.buttonNode, "hideBackButton");
  EnableButtonTouch(true);
  SetZoneCardsTouch(true);
  if (m_nodes.zoneNumberAsset) m_nodes.zoneNumberAsset->setVisible(true);
  m_touchDisabled = false;
  if (overlay_ == Overlay::LevelGrid) overlay_ = Overlay::None;
}

// Reached through the kLaunchLevel notification, not by a direct call from the grid.
void MainMenuScene::LaunchLevel() {
  ReplaceWithLevel(CurrentLevelNumber(), timing::kSceneFade);
}

}  // namespace cf

/*
 * Builds the main menu from its scene document and keeps the pages, arrows, zone numbers and star
 * count in step. initWithContentOfFile reads the document, and Loading then fills m_nodes in a
 * fixed order, because later steps move, scale or listen to nodes that earlier ones made. After
 * that a page change comes from ScrollZone or from the page view's own event; both set
 * m_currentPage and call UpdateArrows. UpdateArrows also writes the engine's currentZone, which
 * ties the page in view to the level grid opened from it.
 */
#include "screens/MainMenuScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/PageView.h"
#include "game/ButtonLabels.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/Notifications.h"
#include "game/Utility.h"
#include "runtime/LHAsset.h"
#include "runtime/LHNode.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "screens/LevelScreenAsset.h"
#include "screens/MenuOverlays.h"
#include "screens/MenuTables.h"
#include "screens/MenuWidgets.h"
#include "screens/TitleScreenAsset.h"
#include "screens/ZoneAsset.h"

namespace cf {

MainMenuScene* MainMenuScene::createScene() {
  return CreateSceneFromDocument<MainMenuScene>(kDocumentPath);
}

// The observers' lambdas hold this, so a notification posted after the scene is gone would call
// into a dead object.
MainMenuScene::~MainMenuScene() {
  NotificationCenter::getInstance()->removeAllObservers(this);
}

// Nothing is set up when the document fails to load. The observers are added after Loading, so
// their handlers find the nodes in place.
bool MainMenuScene::initWithContentOfFile(const std::string& path) {
  if (!LHScene::initWithContentOfFile(path)) return false;
  Loading();
  NotificationCenter* centre = NotificationCenter::getInstance();
  centre->addObserver(
      this, [this] { RemoveAboutScreen(); }, notification::kRemoveAboutScreen);
  centre->addObserver(
      this, [this] { RemoveShareScreen(); }, notification::kRemoveShareScreen);
  centre->addObserver(
      this, [this] { LaunchLevel(); }, notification::kLaunchLevel);
  centre->addObserver(
      this, [this] { RemoveLeaderboardScreen(); }, notification::kRemoveLeaderboard);
  GameSound::GetInstance()->LoadAllSounds();
  GameSound::GetInstance()->PlayMenuMusic();
  return true;
}

void MainMenuScene::onEnter() {
  // Has to come first: the pauses below would be undone by the resume it performs.
  LHScene::onEnter();
  // Entering resumes every listener of the tree; the controls that are off
  // until the grid shows go back off.
  if (overlay_ != Overlay::LevelGrid) {
    if (m_nodes.levelScreen) m_nodes.levelScreen->SetTouch(false);
    SetControlTouch(m_nodes.backButton, false);
  }
}

// The order matters. InitLevelChilds makes the title and finds the arrows that CreateZones uses,
// CreateZones makes the cards that CreateTouchListeners attaches to, and UpdateGameProgress needs
// the label. AdjustPositions shifts nodes from where the earlier steps left them.
void MainMenuScene::Loading() {
  InitLevelChilds();
  CreateZones();
  UpdateGameProgress();
  CreateTouchListeners();
  AdjustPositions();
}

// An index outside the array and a card that could not be made both give nullptr.
ZoneAsset* MainMenuScene::getZoneCard(int zone) const {
  return zone >= 0 && zone < int(m_nodes.zoneCards.size()) ? m_nodes.zoneCards[zone] : nullptr;
}

// A dynamic_cast of null is null, so a missing ButtonNode simply makes every button null.
// m_nodes.buttonNode must be set before the first call.
LHSprite* MainMenuScene::MenuButton(const char* name) const {
  auto* buttons = dynamic_cast<LHNodeProtocol*>(m_nodes.buttonNode);
  return buttons ? dynamic_cast<LHSprite*>(buttons->getChildNodeWithName(name)) : nullptr;
}

void MainMenuScene::InitLevelChilds() {
  const Size win = Director::getInstance()->getWinSize();
  const Vec2 centre(win.width / 2, win.height / 2);
  // A node that is absent or of another type becomes null here, and the code that uses it checks
  // for that.
  m_nodes.arrowRight = dynamic_cast<LHSprite*>(getChildNodeWithName("arrowRight"));
  m_nodes.arrowLeft = dynamic_cast<LHSprite*>(getChildNodeWithName("arrowLeft"));
  m_nodes.progressHud = dynamic_cast<LHAsset*>(getChildNodeWithName("gameProgressHud"));
  // The text is a placeholder until UpdateGameProgress writes the real count later in Loading.
  if (m_nodes.progressHud)
    m_nodes.progressLabel =
        AddLabelAt(m_nodes.progressHud, "0 / 105", menu::kProgressLabelSize,
                   m_nodes.progressHud->getChildNodeWithName("gameProgressStripBG"));

  m_nodes.levelScreen =
      LevelScreenAsset::createWithName("LevelScreen", menu::kLevelGridDocument, getGameWorldNode());
  if (m_nodes.levelScreen) {
    m_nodes.levelScreen->setPosition(centre);
    m_nodes.levelScreen->setVisible(false);
  }
  // Parented to the world node only for now; CreateZones moves it into the first page.
  m_nodes.titleScreen = TitleScreenAsset::createWithName("TitleScreen", getGameWorldNode());
  if (m_nodes.titleScreen) {
    m_nodes.titleScreen->setPosition(centre);
    m_nodes.playButton =
        dynamic_cast<LHSprite*>(m_nodes.titleScreen->getChildNodeWithName("playButton"));
  }

  m_nodes.buttonNode = dynamic_cast<LHNode*>(getChildNodeWithName("ButtonNode"));
  m_nodes.rateButton = MenuButton("rateButton");
  m_nodes.shareButton = MenuButton("shareButton");
  m_nodes.leaderboardButton = MenuButton("leaderboardButton");
  m_nodes.aboutButton = MenuButton("aboutButton");
  m_nodes.soundButton = MenuButton("soundButton");
  // The face has to match the stored setting from the start, since it otherwise changes only on a
  // tap.
  PlayNodeAnimation(m_nodes.soundButton,
                    GameData::GetInstance()->soundOn ? "SoundOnNormal" : "SoundOffNormal");
  m_nodes.backButton = MenuButton("backButton1");
  if (m_nodes.backButton) m_nodes.backButton->setVisible(false);
  StartButtonWave();

  CreateOverlays();
  // The dots must be collected before UpdateZoneNumber, which hides the whole asset while the
  // title page is current.
  CollectZoneNumbers();
  UpdateZoneNumber();
}

void MainMenuScene::CreateOverlays() {
  const Size win = Director::getInstance()->getWinSize();
  const Vec2 centre(win.width / 2, win.height / 2);
  m_nodes.disableLayer =
      LHSprite::createWithFile(menu::kDimmingImage, menu::kDimmingFolder, getUINode());
  if (m_nodes.disableLayer) {
    m_nodes.disableLayer->setPosition(centre);
    // Each axis gets its own scale: a 64 by 64 picture in a 1280 by 720 window is scaled by 20 and
    // 11.25. An empty picture is left unscaled to avoid dividing by zero.
    const Size s = m_nodes.disableLayer->getContentSize();
    // The picture is small and even; stretched, it covers the window.
    if (s.width > 0 && s.height > 0)
      m_nodes.disableLayer->setScale(win.width / s.width, win.height / s.height);
    // Starts fully transparent; ShowDisableLayer fades it to kDimmingOpacity and back.
    m_nodes.disableLayer->setOpacity(0);
    // Over everything of the menu (the star bar and the buttons too), under
    // the overlay it dims the menu for.
    m_nodes.disableLayer->setLocalZOrder(menu::kOverlayDepth - 1);
  }
  // The two arrays are read by the same index, so their order must match. The addresses let the
  // loop store each overlay straight into m_nodes.
  Node** overlays[] = {&m_nodes.aboutScreen, &m_nodes.shareScreen, &m_nodes.leaderboardScreen};
  const MenuOverlay kinds[] = {MenuOverlay::About, MenuOverlay::Share, MenuOverlay::Leaderboard};
  for (int i = 0; i < 3; ++i) {
    *overlays[i] = CreateMenuOverlay(kinds[i], getUINode());
    // The null stays in m_nodes, and SlideOverlay does nothing for it.
    if (!*overlays[i]) continue;
    (*overlays[i])->setPosition(win.width / 2, -2 * win.height);
    (*overlays[i])->setLocalZOrder(menu::kOverlayDepth);
    (*overlays[i])->setVisible(false);  // until it slides in
  }
}

void MainMenuScene::CollectZoneNumbers() {
  m_nodes.zoneNumberAsset = dynamic_cast<LHAsset*>(getChildNodeWithName("zoneNumberAsset"));
  // adopt takes over the reference that new already holds, so the array is not retained twice.
  m_nodes.zoneNumberDots = RefPtr<RefArray>::adopt(new RefArray());
  m_nodes.zoneNumberLabels = RefPtr<RefArray>::adopt(new RefArray());
  if (m_nodes.zoneNumberAsset) {
    RefArray* dots = m_nodes.zoneNumberAsset->getChildrenWithTags({"TAG_ZONE_NUMBER"}, true);
    // Copies from last to first. The test comes before the decrement, so with 5 dots i runs 4 to
    // 0, and an empty list ends at once without the unsigned index wrapping.
    for (std::size_t i = dots->count(); i-- > 0;)
      m_nodes.zoneNumberDots->addObject(dots->getObjectAtIndex(i));
    for (std::size_t i = 0; i < m_nodes.zoneNumberDots->count(); ++i) {
      auto* dot = dynamic_cast<Node*>(m_nodes.zoneNumberDots->getObjectAtIndex(i));
      // The number is the index plus one, so the dot at index 0 reads "1" and belongs to page 1.
      Label* label =
          AddLabelAt(m_nodes.zoneNumberAsset, Utility::GetInstance()->stringFromInt(int(i) + 1),
                     menu::kZoneNumberSize, dot);
      label->setLocalZOrder(dot->getLocalZOrder() + 1);
      m_nodes.zoneNumberLabels->addObject(label);
    }
  }
}

// Page 0 is the title and zone z sits on page z + 1; UpdateArrows and UpdateZoneNumber rely on
// that offset.
void MainMenuScene::CreateZones() {
  const Size win = Director::getInstance()->getWinSize();
  for (int z = 0; z < progress::kZoneCount; ++z)
    m_nodes.zoneCards[z] = ZoneAsset::createWithName(
        menu::kZones[z].assetName, menu::kZones[z].document, getGameWorldNode(), z);
  m_nodes.zonePages = PageView::create();
  m_nodes.zonePages->setContentSize(win);
  m_nodes.zonePages->setPosition(0, 0);
  auto page = [&](Node* content, float above) {
    Layout* layout = Layout::create();
    layout->setContentSize(win);
    // Without content the page is still added, empty, so the pages after it keep their index.
    if (content) {
      // Removing a node from its parent drops the parent's reference, which may be the last one;
      // keep holds the node until the layout has taken it. Passing false leaves its actions and
      // schedules alive through the move.
      RefPtr<Node> keep(content);
      content->removeFromParentAndCleanup(false);
      content->setPosition(win.width / 2, win.height / 2 + above);
      layout->addChild(content);
    }
    return layout;
  };
  m_nodes.zonePages->addPage(page(m_nodes.titleScreen, 0));
  for (int z = 0; z < progress::kZoneCount; ++z)
    m_nodes.zonePages->insertPage(page(m_nodes.zoneCards[z], menu::kCardAbovePageCentre), z + 1);
  m_nodes.zonePages->addEventListener(
      [this](PageView* sender, PageView::EventType type) { pageViewEvent(sender, int(type)); });
  m_nodes.zonePages->setCurrentPageIndex(0);
  getGameWorldNode()->addChild(m_nodes.zonePages);
  // With page 0 current this hides both arrows and leaves currentZone untouched.
  UpdateArrows();
}

void MainMenuScene::UpdateGameProgress() {
  GameEngine* engine = GameEngine::GetInstance();
  const int won = engine->GetTotalStarsWon();
  const int total = engine->GetTotalStars();
  Node* strip = m_nodes.progressHud ? m_nodes.progressHud->getChildNodeWithName("gameProgressStrip")
                                    : nullptr;
  // The scripted runs read the title page's count from the log.
  logFormat("Menu", "stars on the title page: %d / %d", won, total);
  // The label is raised above the strip so that the filled part does not cover the count.
  if (m_nodes.progressLabel) {
    m_nodes.progressLabel->setString(StarsOutOf(won, total));
    if (strip) m_nodes.progressLabel->setLocalZOrder(strip->getLocalZOrder() + 1);
  }
  ShowFraction(strip, won, total);
}

// Run once per scene: the offsets are added to the current positions, so a second call would move
// everything again.
void MainMenuScene::AdjustPositions() {
  Director* director = Director::getInstance();
  const Size win = director->getWinSize();
  const Size visible = director->getVisibleSize();
  const Size design = getDesignResolutionSize();
  // For a design width of 1000 and a visible area of 1200 by 700 in a 1200 by 800 window, s is 1.2
  // and m_marginY is 100. The buttons then move up 50 and the star strip down 50, back inside the
  // visible area.
  const float s = design.width > 0 ? visible.width / design.width : 1.0f;
  m_marginX = win.width - visible.width;
  m_marginY = win.height - visible.height;
  struct Fit {
    Node* node;
    float sx, dx, dy;
  };
  // The left arrow's negative x scale mirrors it. The level grid is scaled but not moved, being
  // centred already.
  const Fit fits[] = {
      {m_nodes.buttonNode, s, 0, m_marginY / 2},      {m_nodes.progressHud, s, 0, -m_marginY / 2},
      {m_nodes.zoneNumberAsset, s, 0, m_marginY / 2}, {m_nodes.arrowRight, s, -m_marginX / 2, 0},
      {m_nodes.arrowLeft, -s, m_marginX / 2, 0},      {m_nodes.levelScreen, s, 0, 0},
  };
  for (const Fit& f : fits) {
    if (!f.node) continue;
    f.node->setScale(f.sx, s);
    f.node->setPosition(f.node->getPosition() + Vec2(f.dx, f.dy));
  }
}

// Does its work from m_currentPage alone, so the page must be set before the call.
void MainMenuScene::UpdateZoneNumber() {
  if (!m_nodes.zoneNumberAsset) return;
  if (m_currentPage == 0) {
    m_nodes.zoneNumberAsset->setVisible(false);
    return;
  }
  m_nodes.zoneNumberAsset->setVisible(true);
  for (std::size_t i = 0; i < m_nodes.zoneNumberDots->count(); ++i) {
    // On page 3 the dot and label at index 2 go to full size and opacity, and the others shrink
    // and fade to nothing.
    const bool current = m_currentPage == int(i) + 1;
    const float scale = current ? 1.0f : 0.0f;
    const uint8_t opacity = current ? 255 : 0;
    for (RefArray* row : {m_nodes.zoneNumberDots.get(), m_nodes.zoneNumberLabels.get()}) {
      auto* node = dynamic_cast<Node*>(row->getObjectAtIndex(i));
      if (!node) continue;
      // Turning pages faster than kDotChange would otherwise leave an old scale or fade running
      // against the new one.
      node->stopAllActions();
      node->runAction(ScaleTo::create(menu::kDotChange, scale));
      node->runAction(FadeTo::create(menu::kDotChange, opacity));
    }
  }
}

void MainMenuScene::UpdateArrows() {
  // The title page has no right arrow, as the play button does the same step there. On the last
  // page there is nowhere further to go.
  if (m_nodes.arrowRight)
    m_nodes.arrowRight->setVisible(m_currentPage >= 1 && m_currentPage < menu::kLastPage);
  if (m_nodes.arrowLeft) m_nodes.arrowLeft->setVisible(m_currentPage != 0);
  // Page 3 stores zone 2. The title and the last page leave the previous value standing.
  if (m_currentPage >= 1 && m_currentPage < menu::kLastPage)
    GameEngine::GetInstance()->currentZone = m_currentPage - 1;
  UpdateZoneNumber();
}

// The page is kept within 0 and kLastPage. It is set before the scroll starts, so the arrows and
// numbers change at once with the target page instead of waiting for the turn to finish.
void MainMenuScene::ScrollZone(bool next) {
  if (next && m_currentPage < menu::kLastPage) ++m_currentPage;
  if (!next && m_currentPage > 0) --m_currentPage;
  m_nodes.zonePages->scrollToPage(m_currentPage);
  UpdateArrows();
}

// Catches the turns that ScrollZone did not start, such as a swipe or the back key's scroll to the
// title, by reading the index back from the page view.
void MainMenuScene::pageViewEvent(PageView* sender, int type) {
  if (type != int(PageView::EventType::TURNING)) {
    logFormat("Menu", "Default of PageView");
    return;
  }
  m_currentPage = sender->getCurrentPageIndex();
  UpdateArrows();
}

}  // namespace cf

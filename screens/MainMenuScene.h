#pragma once
// The hub of the game: a paging view whose first page is the title with the
// play button and whose next five pages are the zone cards, with arrows, a
// dot per zone page and a strip of the stars won over the whole game. The
// menu buttons toggle sound, open the maker's page and slide the share, score
// board and about overlays in over a dimming layer. A tap on a zone card
// unlocks the zone when enough stars have been won, or shows its level grid;
// a tap on an open level there posts "LaunchLevel", which replaces the menu
// with that level.
//
// The back key closes, first match: the about overlay, the share overlay,
// the level grid, the score board; then it turns back to the title page, and
// on the title page it ends the game.

#include <array>
#include <string>

#include "engine/base/Collections.h"
#include "engine/input/Event.h"
#include "runtime/LHScene.h"

namespace cf {

class EventListenerKeyboard;
class KeyFocus;
class EventListenerTouchOneByOne;
class Label;
class LevelScreenAsset;
class LHAsset;
class LHNode;
class LHSprite;
class PageView;
class TitleScreenAsset;
class Touch;
class ZoneAsset;

class MainMenuScene : public LHScene {
 public:
  static constexpr const char* kDocumentPath = "Publish/MainMenu.lhplist";

  // Autoreleased, or nullptr after "SOMETHING WENT WRONG".
  static MainMenuScene* createScene();
  ~MainMenuScene() override;

  bool initWithContentOfFile(const std::string& path) override;
  void onEnter() override;

  void Loading();
  void InitLevelChilds();
  void CreateZones();
  void UpdateGameProgress();
  void CreateTouchListeners();
  void AdjustPositions();

  void UpdateZoneNumber();
  void UpdateArrows();
  void ScrollZone(bool next);
  void pageViewEvent(PageView* sender, int type);

  void ShowDisableLayer(bool on);
  void ShowAboutScreen();
  void RemoveAboutScreen(Ref* object);
  void ShowShareScreen();
  void RemoveShareScreen(Ref* object);
  void ShowLeaderboardScreen();
  void RemoveLeaderboardScreen(Ref* object);

  void UpdateState(int state);
  void ShowLevelScreen();
  void RemoveLevelScreen(Ref* object);
  void EnableButtonTouch(bool on);
  void ResetButtons();
  void ButtonWaveAnim(float dt);
  void LaunchLevel(Ref* object);

  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);
  void onKeyReleased(EventKeyboard::KeyCode code, Event* event);
  // The controls keys walk now: those of the overlay or grid on top, else
  // the page's.
  bool TakesKeyFocus(const Node* control) const;

  // For tests and screenshots.
  int getCurrentPage() const { return m_currentPage; }
  PageView* getPageView() const { return m_zonePages; }
  TitleScreenAsset* getTitleScreen() const { return m_titleScreen; }
  ZoneAsset* getZoneCard(int zone) const;
  LevelScreenAsset* getLevelScreen() const { return m_levelScreen; }
  Label* getProgressLabel() const { return m_progressLabel; }
  LHSprite* getArrowRight() const { return m_arrowRight; }
  LHSprite* getArrowLeft() const { return m_arrowLeft; }
  LHSprite* getBackButton() const { return m_backButton; }
  LHSprite* getSoundButton() const { return m_soundButton; }
  LHSprite* getPlayButton() const { return m_playButton; }
  LHSprite* getDisableLayer() const { return m_disableLayer; }
  Node* getAboutScreen() const { return m_aboutScreen; }
  Node* getShareScreen() const { return m_shareScreen; }
  Node* getLeaderboardScreen() const { return m_leaderboardScreen; }
  bool isLevelScreenShown() const { return m_levelScreenShown; }
  bool isAboutShown() const { return m_aboutShown; }
  bool isShareShown() const { return m_shareShown; }
  bool isLeaderboardShown() const { return m_leaderboardShown; }
  bool isTouchDisabled() const { return m_touchDisabled; }
  const RefArray* getZoneNumberDots() const { return m_zoneNumberDots.get(); }
  const RefArray* getZoneNumberLabels() const { return m_zoneNumberLabels.get(); }
  KeyFocus* getKeyFocus() const { return m_keyFocus; }

 private:
  // The dimming layer and the three overlays, out of view.
  void CreateOverlays();
  // The page dots of "zoneNumberAsset", first page first, with their numbers.
  void CollectZoneNumbers();
  void SlideOverlay(Node* overlay, bool& shown, bool in);
  void SetControlTouch(Node* control, bool on);
  void SetZoneCardsTouch(bool on);
  void StartButtonWave();
  void StopButtonWave();
  LHSprite* MenuButton(const char* name) const;

  // Non-owning pointers into the node tree.
  TitleScreenAsset* m_titleScreen = nullptr;
  std::array<ZoneAsset*, 5> m_zoneCards{};
  LHSprite* m_arrowRight = nullptr;
  LHSprite* m_arrowLeft = nullptr;
  LHSprite* m_backButton = nullptr;
  PageView* m_zonePages = nullptr;
  LHSprite* m_playButton = nullptr;
  LHNode* m_buttonNode = nullptr;
  LHSprite* m_soundButton = nullptr;
  LHSprite* m_rateButton = nullptr;
  LHSprite* m_shareButton = nullptr;
  LHSprite* m_leaderboardButton = nullptr;
  LHSprite* m_aboutButton = nullptr;
  LHAsset* m_progressHud = nullptr;
  Label* m_progressLabel = nullptr;
  LevelScreenAsset* m_levelScreen = nullptr;
  Node* m_aboutScreen = nullptr;
  Node* m_shareScreen = nullptr;
  Node* m_leaderboardScreen = nullptr;
  LHSprite* m_disableLayer = nullptr;
  KeyFocus* m_keyFocus = nullptr;
  LHAsset* m_zoneNumberAsset = nullptr;
  RefPtr<RefArray> m_zoneNumberDots;    // reversed document order: dot of page 1 first
  RefPtr<RefArray> m_zoneNumberLabels;  // one per dot, same order

  bool m_touchDisabled = false;
  int m_currentPage = 0;
  float m_marginX = 0;
  float m_marginY = 0;
  bool m_shareShown = false;
  bool m_aboutShown = false;
  bool m_levelScreenShown = false;
  bool m_leaderboardShown = false;

  RefPtr<EventListenerTouchOneByOne> m_touchListener;
  RefPtr<EventListenerKeyboard> m_keyListener;
};

}  // namespace cf

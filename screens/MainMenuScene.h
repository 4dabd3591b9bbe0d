#pragma once
// The hub of the game: a paging view whose first page is the title with the
// play button and whose next five pages are the zone cards, with arrows, a
// dot per zone page and a strip of the stars won over the whole game. The
// menu buttons toggle sound, open the maker's page and slide the share, score
// board and about overlays in over a dimming layer. A tap on a zone card
// unlocks the zone when enough stars have been won, or shows its level grid;
// a tap on an open level there posts "LaunchLevel", which replaces the menu
// with that level. What each control does is one table (MainMenuInput.cpp).
//
// The back key closes what lies over the pages (an overlay or the level
// grid); then it turns back to the title page, and on the title page it
// ends the game.
//
// Files: MainMenuScene.cpp (set-up, pages), MainMenuInput.cpp (taps, keys,
// the control table), MainMenuOverlays.cpp (overlays, level grid).

#include <array>
#include <span>
#include <string>
#include <string_view>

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

// The menu's nodes by their part; all live in the scene's tree.
struct MenuNodes {
  TitleScreenAsset* titleScreen = nullptr;
  std::array<ZoneAsset*, 5> zoneCards{};
  PageView* zonePages = nullptr;
  LHSprite* arrowRight = nullptr;
  LHSprite* arrowLeft = nullptr;
  LHSprite* backButton = nullptr;  // "backButton1", shown with the level grid
  LHSprite* playButton = nullptr;
  LHNode* buttonNode = nullptr;  // "ButtonNode": the menu buttons below
  LHSprite* soundButton = nullptr;
  LHSprite* rateButton = nullptr;
  LHSprite* shareButton = nullptr;
  LHSprite* leaderboardButton = nullptr;
  LHSprite* aboutButton = nullptr;
  LHAsset* progressHud = nullptr;
  Label* progressLabel = nullptr;
  LevelScreenAsset* levelScreen = nullptr;
  Node* aboutScreen = nullptr;
  Node* shareScreen = nullptr;
  Node* leaderboardScreen = nullptr;
  LHSprite* disableLayer = nullptr;
  KeyFocus* keyFocus = nullptr;
  LHAsset* zoneNumberAsset = nullptr;
  RefPtr<RefArray> zoneNumberDots;    // reversed document order: dot of page 1 first
  RefPtr<RefArray> zoneNumberLabels;  // one per dot, same order
};

class MainMenuScene : public LHScene {
 public:
  static constexpr const char* kDocumentPath = "Publish/MainMenu.lhplist";
  // What lies over the pages: at most one at a time.
  enum class Overlay { None, About, Share, Leaderboard, LevelGrid };

  // Autoreleased, or nullptr after "SOMETHING WENT WRONG".
  static MainMenuScene* createScene();
  ~MainMenuScene() override;

  bool initWithContentOfFile(const std::string& path) override;
  void onEnter() override;

  // --- state, for tests and screenshots
  Overlay overlay() const { return overlay_; }
  bool isShown(Overlay which) const { return overlay_ == which; }
  int getCurrentPage() const { return m_currentPage; }
  // An overlay is up: the menu under it takes no taps.
  bool isTouchDisabled() const { return m_touchDisabled; }
  const MenuNodes& nodes() const { return m_nodes; }
  ZoneAsset* getZoneCard(int zone) const;

 private:
  // A control by its document name, and what a release on it does;
  // `pressFace` controls show "Selected" while pressed and "Normal" after.
  struct MenuAction {
    std::string_view control;
    bool pressFace;
    void (*act)(MainMenuScene& menu, Node* control);
  };
  static std::span<const MenuAction> Actions();

  // --- set-up (MainMenuScene.cpp), in this order
  void Loading();
  // Finds the arrows, the star strip and the menu buttons; makes the level
  // grid, the title, the overlays and the page dots.
  void InitLevelChilds();
  // The dimming layer and the three overlays, out of view.
  void CreateOverlays();
  // The page dots of "zoneNumberAsset", first page first, with their numbers.
  void CollectZoneNumbers();
  // The zone cards, and the page view of the title and the cards.
  void CreateZones();
  // The star strip: the stars won of all the game's.
  void UpdateGameProgress();
  // A listener on every control, and the key focus over them.
  void CreateTouchListeners();
  // Scales the HUDs to the visible width and moves them to its edges.
  void AdjustPositions();

  // --- pages
  void UpdateZoneNumber();
  void UpdateArrows();
  void ScrollZone(bool next);
  void pageViewEvent(PageView* sender, int type);

  // --- overlays and the level grid (MainMenuOverlays.cpp)
  void ShowDisableLayer(bool on);
  // Slides an overlay in over the dimming, or away; nothing without it.
  void SlideOverlay(Overlay which, bool in);
  Node* OverlayNode(Overlay which) const;
  // The overlays by the names the buttons, notifications and back key use.
  void ShowAboutScreen() { SlideOverlay(Overlay::About, true); }
  void RemoveAboutScreen() { SlideOverlay(Overlay::About, false); }
  void ShowShareScreen() { SlideOverlay(Overlay::Share, true); }
  void RemoveShareScreen() { SlideOverlay(Overlay::Share, false); }
  void ShowLeaderboardScreen() { SlideOverlay(Overlay::Leaderboard, true); }
  void RemoveLeaderboardScreen() { SlideOverlay(Overlay::Leaderboard, false); }
  // A zone card's tap: state 1 opens the card's zone.
  void UpdateState(int state) {
    if (state == 1) ShowLevelScreen();
  }
  // The current zone's grid, or the zone unlocked when enough stars are won.
  void ShowLevelScreen();
  void RemoveLevelScreen();
  void LaunchLevel();

  // --- taps and keys (MainMenuInput.cpp)
  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);
  void onKeyReleased(EventKeyboard::KeyCode code, Event* event);
  // The controls keys walk now: those of the overlay or grid on top, else
  // the page's.
  bool TakesKeyFocus(const Node* control) const;
  void EnableButtonTouch(bool on);
  void SetControlTouch(Node* control, bool on);
  void SetZoneCardsTouch(bool on);
  void ResetButtons();
  void StartButtonWave();
  void StopButtonWave();
  void ButtonWaveAnim();
  LHSprite* MenuButton(const char* name) const;

  MenuNodes m_nodes;
  Overlay overlay_ = Overlay::None;
  bool m_touchDisabled = false;
  int m_currentPage = 0;
  float m_marginX = 0;
  float m_marginY = 0;
  RefPtr<EventListenerTouchOneByOne> m_touchListener;
  RefPtr<EventListenerKeyboard> m_keyListener;
};

}  // namespace cf

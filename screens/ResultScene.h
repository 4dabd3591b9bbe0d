#pragma once
// The result screen of a won level ("Publish/ResultScreen.lhplist"): the
// stars won and the level's score as the level recorded them
// (game/LevelResult.h: GameEngine's levelScore and levelStars), and a line
// when they could not be saved. Its buttons replay
// the level, go on to the next one (the menu after level 60), go back to the
// menu, share the score, watch the level's kept run (WatchOffer.h), or slide
// in the score board; while the board is up
// the buttons refuse touches and the back key closes the board.

#include <string>

#include "engine/input/Event.h"
#include "runtime/LHScene.h"

namespace cf {

class Event;
class EventListenerKeyboard;
class KeyFocus;
class EventListenerTouchOneByOne;
class LHAsset;
class LHSprite;
class Label;
class LeaderboardScreenAsset;
class PillButton;
class Touch;

class ResultScene : public LHScene {
 public:
  static constexpr const char* kDocument = "Publish/ResultScreen.lhplist";

  // Autoreleased, or nullptr after "SOMETHING WENT WRONG".
  static ResultScene* createScene();
  // Stops the level's music and effects.
  ResultScene();
  ~ResultScene() override;
  bool initWithContentOfFile(const std::string& path) override;

  // The buttons' touches (MakeControlListener).
  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

  // "Hey, Can you beat my score of S in Level N of ZONE !" for GameEngine's
  // levelScore, currentLevel and currentZone.
  static std::string ShareText();

  LHSprite* getStar(int i) const;  // 1 to 3
  LHSprite* getExitButton() const { return m_exitButton; }
  LHSprite* getNextButton() const { return m_nextButton; }
  LHSprite* getRestartButton() const { return m_restartButton; }
  LHSprite* getNextRipple() const { return m_nextRipple; }
  LHSprite* getFacebookButton() const { return m_facebookButton; }
  LHSprite* getTweetButton() const { return m_tweetButton; }
  LHSprite* getLeaderButton() const { return m_leaderButton; }
  // "WATCH", when the level has a kept run; null otherwise.
  PillButton* getWatchButton() const { return m_watchButton; }
  Label* getScoreLabel() const { return m_scoreLabel; }
  // "More levels are coming soon!" when the level after this one is not
  // made yet (Next then leads to the menu); null otherwise.
  Label* getComingSoonLabel() const { return m_comingSoonLabel; }
  // "with a hint" under the stars after a level won with a hint; else null.
  Label* getHintNote() const { return m_hintNote; }
  // The zone's own sky put in for the document's first-zone one; null in
  // the first zone.
  Node* getZoneSky() const { return m_sky; }
  // "Progress could not be saved", or nullptr when the save worked.
  Label* getNotSavedLabel() const { return m_notSavedLabel; }
  LeaderboardScreenAsset* getLeaderboard() const { return m_leaderboardScreen; }
  LHSprite* getDisableLayer() const { return m_disableLayer; }
  KeyFocus* getKeyFocus() const { return m_keyFocus; }
  bool isLeaderboardShown() const { return m_leaderboardShown; }
  bool isTouchDisabled() const { return m_touchDisabled; }

 private:
  // --- set-up, in this order
  // The zone's sky, the buttons and their ripples, the labels, the stars,
  // the dimming layer and the score board.
  void InitChilds();
  // The document carries the first zone's sky: the zone just played shows its own.
  void ShowZoneSky();
  // Shows the stars won; a save of the result that failed shows a line
  // saying so (ShowNotSaved).
  void UpdateStars();
  void ShowNotSaved();
  // The buttons' listener and the key focus over them.
  void CreateListeners();

  void ShowDisableLayer(bool on);
  void ShowLeaderboardScreen();
  void RemoveLeaderboardScreen();
  void onKeyReleased(EventKeyboard::KeyCode code, Event* event);
  // The three ways on, as the buttons take them.
  static void NextLevel();
  static void Replay();
  static void Exit();
  LHSprite* AddRipple(const char* frame, LHSprite* button);
  LHSprite* RippleOf(const std::string& button) const;

  // Non-owning: all of them live in the scene's own tree.
  LHAsset* m_resultButtonsHud = nullptr;
  LHSprite* m_exitButton = nullptr;
  LHSprite* m_nextButton = nullptr;
  LHSprite* m_restartButton = nullptr;
  LHSprite* m_exitRipple = nullptr;
  LHSprite* m_nextRipple = nullptr;
  LHSprite* m_replayRipple = nullptr;
  LHSprite* m_facebookButton = nullptr;
  LHSprite* m_tweetButton = nullptr;
  LHSprite* m_leaderButton = nullptr;
  PillButton* m_watchButton = nullptr;
  Label* m_scoreTitleLabel = nullptr;
  Label* m_scoreLabel = nullptr;
  Label* m_comingSoonLabel = nullptr;
  Label* m_hintNote = nullptr;
  Node* m_sky = nullptr;
  Label* m_notSavedLabel = nullptr;
  LHSprite* m_disableLayer = nullptr;
  LeaderboardScreenAsset* m_leaderboardScreen = nullptr;
  bool m_touchDisabled = false;
  bool m_leaderboardShown = false;
  // Owned by the event dispatcher.
  EventListenerTouchOneByOne* m_touchListener = nullptr;
  EventListenerKeyboard* m_keyListener = nullptr;
  KeyFocus* m_keyFocus = nullptr;
};

}  // namespace cf

#pragma once
// The failure screen of a lost level ("Publish/GameOverScreen.lhplist"):
// "TRY AGAIN !!!", one line saying why the level was lost (the level's
// GameEngine::levelFailure), then Retry and Exit. Retry reloads the level being played,
// Exit and the back key go to the main menu. It neither reads nor writes
// progress; the level's music and effects stop when it is made.

#include <string>

#include "runtime/LHScene.h"

namespace cf {

class Event;
class Label;
class LHSprite;
class Touch;

class GameOverScene : public LHScene {
 public:
  static constexpr const char* kDocument = "Publish/GameOverScreen.lhplist";

  // Autoreleased, or nullptr after "SOMETHING WENT WRONG".
  static GameOverScene* createScene();
  GameOverScene();
  bool initWithContentOfFile(const std::string& path) override;

  void InitChilds();
  void CreateListeners();
  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

  LHSprite* getRetryButton() const { return retryButton_; }
  LHSprite* getExitButton() const { return exitButton_; }
  // The line saying why; null when nothing says (no level was lost).
  Label* getReason() const { return reason_; }

 private:
  void AddReason();

  LHSprite* retryButton_ = nullptr;  // non-owning, in the scene's tree
  LHSprite* exitButton_ = nullptr;
  Label* reason_ = nullptr;
};

}  // namespace cf

#pragma once
// The pause overlay of a level: Continue, Retry and Exit slide in with
// PauseGame() and out with ContinueGame() (the document's "moveDown" and
// "moveUp" animations of "blueBG", "retryBG" and "exitBG"; the sound switch
// "soundButton" rides on Exit), over a dimming of the level. Continue posts
// "GamePaused", which the level scene takes as the end of the pause; Retry
// reloads the level, Exit goes to the main menu. Its listeners stay
// registered for the whole level, but out of view the buttons are hidden and
// take no touch.

#include <string>

#include "runtime/LHAsset.h"

namespace cf {

class Event;
class LHSprite;
class Node;
class Touch;

class PauseScreenAsset : public LHAsset {
 public:
  // Autoreleased; added to `parent` when the document exists.
  static PauseScreenAsset* createWithName(const std::string& name, const std::string& file,
                                          Node* parent);
  bool initWithName(const std::string& name, const std::string& file, Node* parent) override;

  void InitChildrens();
  void CreateListener();
  // Slides the buttons into view.
  void PauseGame();
  // Slides them out again; hidden once they are out.
  void ContinueGame();

  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

  LHSprite* getContinueButton() const { return continueButton_; }
  LHSprite* getRetryButton() const { return retryButton_; }
  LHSprite* getExitButton() const { return exitButton_; }
  LHSprite* getSoundButton() const { return soundButton_; }
  // The dark layer over the level while paused.
  Node* getDim() const { return dim_; }

 private:
  // Non-owning: the asset's tree owns them; null when the document lacks one.
  LHSprite* continueButton_ = nullptr;
  LHSprite* retryButton_ = nullptr;
  LHSprite* exitButton_ = nullptr;
  LHSprite* soundButton_ = nullptr;
  Node* dim_ = nullptr;
  bool shown_ = false;  // from PauseGame() to ContinueGame()

  void ShowButtons(bool on);
  // The switch's frame from GameData::soundOn.
  void ShowSoundSetting();
  void FadeDim(bool in);
};

}  // namespace cf

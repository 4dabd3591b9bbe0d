#pragma once
// The strip at the top of a level: the 60-second clock as a number and as a
// dial that empties, and the running score. The level scene also reads the
// queue positions "nextShapePos" and "shapeRefPos" and the pop-up position
// "timeBonusNode" from it. Loaded from "GameHUDAsset.lhasset"; a document
// without some of its children still gives a working clock and score.

#include <string>

#include "engine/base/Ref.h"
#include "runtime/LHAsset.h"

namespace cf {

class Label;
class ProgressTimer;
class Sprite;

class GameHUDAsset : public LHAsset {
 public:
  // Timer states of SetTimerState.
  static constexpr int kTimerRun = 0;
  static constexpr int kTimerStop = 1;
  static constexpr int kTimerFreeze = 2;  // the countdown's stop; same as kTimerStop
  static constexpr float kLevelSeconds = 60;

  // Autoreleased; added to `parent` when the document exists.
  static GameHUDAsset* createWithName(const std::string& name, const std::string& file,
                                      Node* parent);
  bool initWithName(const std::string& name, const std::string& file, Node* parent) override;

  // Builds the clock number, the score and the dial from the document's
  // "timerNode", "gameScoreNode", "clock-time" and "clock-base".
  void InitChildrens();
  // 0 runs the clock (one tick per second, the dial empties over 60 s);
  // 1 and 2 freeze both; anything else only logs.
  void SetTimerState(int state);
  // One clock tick: one second less, never below 0.
  void UpdateTimer(float dt);
  // Adds points to the score, shows it and writes it to GameEngine's levelScore.
  void UpdateGameScore(int points);
  // Adds timeLeft / 60 of the score to the score; returns that fraction in
  // whole percent.
  int TimeBonus();

  // Seconds left on the clock, whole numbers from 60 down to 0.
  float getTimeLeft() const { return timeLeft_; }
  int getScore() const { return score_; }
  Label* getTimerLabel() const { return timerLabel_; }
  Label* getScoreLabel() const { return scoreLabel_; }
  ProgressTimer* getClockDial() const { return clockDial_; }

 private:
  float timeLeft_ = kLevelSeconds;
  int score_ = 0;
  // Labels and dial belong to the asset's tree.
  Label* timerLabel_ = nullptr;
  Label* scoreLabel_ = nullptr;
  ProgressTimer* clockDial_ = nullptr;
  RefPtr<Sprite> clockFace_;  // out of the tree: the dial's picture
};

}  // namespace cf

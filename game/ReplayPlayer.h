#pragma once
// Plays a kept run in the level scene it is added to: each recorded touch
// and key is sent again as its frame begins (Director's frame-begin hook,
// where the player's input arrives between frames), while the player's own
// input goes to the player's controls only: Escape / back and the exit
// button leave, Space / Enter and the speed button switch between 1× and
// 2× (two whole frames per frame shown, so the run plays the same). A run
// being checked (ReplayWatch.h) plays unseen and unheard behind a cover at
// kCheckSpeed (the sound setting is switched off for it in memory only).
//
// When the level's outcome comes the player compares it with the recorded
// one: the same, and a run of another build is kept as this build's (and a
// checked one is then shown); otherwise the run is dropped with one log
// line. Then the watch ends at the main menu, unless the run itself is
// ending (a headless --watch run).

#include "engine/scene/Node.h"
#include "game/ReplayWatch.h"

namespace cf {

class Label;
class PillButton;
struct LevelOutcome;

class ReplayPlayer : public Node {
 public:
  static constexpr int kCheckSpeed = 16;  // frames per frame shown while checking

  // Autoreleased.
  static ReplayPlayer* create(replay::WatchRequest request);

  void onEnter() override;
  void onExit() override;
  // The level's outcome came; see above.
  void finish(const LevelOutcome& outcome);
  // Leaves the watch for the main menu, the game as it was before.
  void leave();

  bool isChecking() const { return request_.checkFirst; }
  int getSpeed() const { return speed_; }
  bool hasLeft() const { return left_; }
  PillButton* getSpeedButton() const { return speedButton_; }
  PillButton* getExitButton() const { return exitButton_; }

 private:
  void buildControls();
  void sendDue();
  void onPlayerInput(const InputRecord& input);
  void setSpeed(int speed);
  // Ends the hooks this player set, if they are still its own.
  void unhook();
  void silence(bool on);

  replay::WatchRequest request_;
  std::size_t next_ = 0;  // first event not sent yet
  std::uint64_t firstFrame_ = 0;
  int speed_ = 1;
  bool left_ = false;
  bool restored_ = false;
  bool silenced_ = false;              // the sound switched off for a check, to switch on again
  PillButton* speedButton_ = nullptr;  // children
  PillButton* exitButton_ = nullptr;
};

}  // namespace cf

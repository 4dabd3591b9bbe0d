#pragma once
// A level's hint: the next drop of the level's committed solution shown as a
// ghost (game/HintGhost.h) at the point where the solution drops it, until
// the player drops; then the next drop's ghost while the hint stays on.
// Which drop is next follows the count of shapes already dropped, so a
// player who strays from the solution still sees its next step.
//
// The hint comes on by itself for a level lost twice in a row
// (HintRecords), or from the pause overlay's hint button ("hintButton" of
// PauseScreenAsset.lhasset), which turns it on or off and goes back to
// play. A level that ships no solution has no hint and loses the button.
// The level scene owns one and calls its three hooks; it touches nothing
// the play depends on.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/HintRecords.h"
#include "game/HintSolution.h"
#include "game/ShapeOutline.h"

namespace cf {

class DrawNode;
class Event;
class EventListenerTouchOneByOne;
class LevelScene;
class Node;
class Touch;

class LevelHint {
 public:
  // At set-up, once the queue is laid out: the level's solution (the plays
  // that drop a shape), the records, and the pause overlay's button. A
  // level lost twice in a row starts with its hint on.
  void SetUp(LevelScene& level);
  // Each frame: the ghost of the next drop while the hint is on; none when
  // it is off, the queue is empty or the level is lost.
  void Update();
  // The level is decided: the records learn it (a failure in a row more, or
  // a win that ends the row and counts the hint if one was shown) and are saved.
  void Finish(bool won);

  bool isAvailable() const { return !plays_.empty(); }
  bool isOn() const { return on_; }
  void setOn(bool on);
  // A ghost has been shown in this play of the level.
  bool wasShown() const { return shown_; }
  // The drops the hint knows, in order (scene points of press and release).
  const std::vector<SolutionPlay>& getPlays() const { return plays_; }
  // Null while no ghost is shown.
  DrawNode* getGhost() const { return ghost_; }
  // Which drop the ghost shows (0 = the first); -1 without a ghost.
  int getGhostDrop() const { return ghostDrop_; }
  // The pause overlay's hint button; null when the level has no hint.
  Node* getButton() const { return button_; }

 private:
  void SetUpButton();
  void ShowButtonState();
  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);
  void RemoveGhost();
  // The ghost for drop `drop` of the shape `frame`; false when the shape has
  // no body to outline.
  bool MakeGhost(int drop, const std::string& frame);
  const ShapeOutline& OutlineOf(const std::string& frame);

  LevelScene* level_ = nullptr;  // the owner
  std::vector<SolutionPlay> plays_;
  HintRecords records_;
  int queued_ = 0;  // shapes in the queue at set-up
  bool on_ = false;
  bool shown_ = false;
  bool finished_ = false;
  // Non-owning: the level's tree holds them.
  DrawNode* ghost_ = nullptr;
  int ghostDrop_ = -1;
  std::string ghostFrame_;
  Node* button_ = nullptr;
  RefPtr<EventListenerTouchOneByOne> buttonListener_;
  std::map<std::string, ShapeOutline> outlines_;  // by shape frame
};

}  // namespace cf

#pragma once
// The scene in which one level is played, loaded from "Publish/N.lhplist".
// After the load it finds the nodes the designer tagged or named, hands the
// rules their pieces (LevelRules), the queue its shapes (ShapeQueue), the
// listeners their controls (LevelInput), registers the mechanics the
// document asks for (LevelComponent), adds the HUD, the pause overlay and
// the time-bonus pop-up, plays "Ready?" and "Go !" (after the tutorial
// animation on the first level) and runs its frame loop until the level is
// won or lost (LevelPhase). Points are awarded once a shape rests; when the
// queue is empty a 3-2-1 countdown counts the stars and decides.
//
// What a level document provides (tags by getChildrenWithTags, names by
// getChildNodeWithName; "optional" ones switch their feature off):
//   "TAG_SHAPES"          the queue, first in the document = first to drop;
//                         "TAG_ROTATING" spins one while it waits
//   "TAG_PLATFORMS"       nothing may be dropped with its centre on them
//   "TAG_STAR"            one star each, always won
//   "TAG_DARK_STAR"       a star won while it rests in a "TAG_STAR_SLOT"
//                         (queued star shapes carry it too)
//   "TAG_RELEASED_SHAPES" shapes in play from the start, no points
//   "TAG_SHAPE_EXPLOSIVE" on a shape: explodes in match-three play
//   "shapeBoxEmpty", "shapeTriangleEmpty", "shapePentagonEmpty" (optional)
//                         multiplier outlines tagged "TAG_3" or "TAG_5"
//   "touchNode"           the area that takes drop touches
//   "GameHudBottomAsset"  with "restartButtonBG" and "pauseButton"
//   "waterLevel"          (optional) lowest drop height, slow-settling line
//   "WaterArea"           (optional) the water kept on "waterLevel" (WaterLevel.h)
//   "TAG_CIRCLE_PLATFORM_EMITTER", "TAG_MOVING_CIRCLES" (optional) circle
//                         platforms (CirclePlatforms.h)
//   "TAG_WATER_FLOW"      (optional) water flows and pumps (WaterFlowPumps.h)
//   "TutorialNode"        (level 1) its "TutorialSeq" plays before "Ready?"
//   "Room1BottomAnim" ... "Room4BottomAnim"  the zone's ground
//
// Files: LevelScene.cpp (set-up, opening, frame loop, pause),
// LevelSceneScoring.cpp (settling, scoring, countdown, the ways out).
// The hint of the next drop (LevelHint.h) is set up after the queue, updated
// after the completion check and told the outcome at the hand-over; the
// replay (LevelReplay.h) is attached after the listeners and told the
// outcome after the observer. A won level's outcome becomes progress
// (LevelResult.h) just before the result screen shows it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"
#include "game/LevelComponent.h"
#include "game/LevelFailure.h"
#include "game/LevelFreeze.h"
#include "game/LevelHint.h"
#include "game/LevelOutcome.h"
#include "game/LevelPhase.h"
#include "game/LevelRules.h"
#include "runtime/LHScene.h"

namespace cf {

class GameHUDAsset;
class Label;
class LevelInput;
class LHAsset;
class PauseScreenAsset;
class ShapeQueue;

// The level's nodes by their part in play; all live in the scene's tree.
struct LevelNodes {
  GameHUDAsset* hud = nullptr;  // null when its document is unreadable: no clock
  PauseScreenAsset* pauseScreen = nullptr;
  LHAsset* timeBonus = nullptr;
  Label* timeBonusLabel = nullptr;
  Node* hudBottom = nullptr;  // "GameHudBottomAsset"
  Node* restartButton = nullptr;
  Node* pauseButton = nullptr;
  Node* touchNode = nullptr;
  // The mark where a shape reached the boundary; null before one did.
  Node* boundaryFlash = nullptr;
};

class LevelScene : public LHScene {
 public:
  // Loads the document; "DID INIT OK" and the scene (autoreleased), or
  // "SOMETHING WENT WRONG" and nullptr.
  static LevelScene* createScene(const std::string& path);
  // Called once per level scene when it hands over to the result or failure
  // screen, before the hand-over. Empty: nobody is told. An observer that
  // ends the run (Director::end) stops the hand-over: no next screen is
  // built, so nothing the result screen would save is saved unless the
  // observer does it.
  static void setOutcomeObserver(std::function<void(const LevelOutcome&)> observer);

  LevelScene();
  ~LevelScene() override;

  bool initWithContentOfFile(const std::string& path) override;
  void update(float dt) override;
  // The boundary rule: a shape that touches the world's edge loses the level.
  void didBeginContact(const LHContactInfo& contact) override;
  // Only first touches matter (the boundary rule): no post-solve, end or veto reports.
  LHContactReports contactReports() const override;

  // A player reads pause as "stop": the clock, the countdown, the bodies, the
  // emitters, the moving circles and the water all wait for Continue.
  void PauseGame();
  void ResumeGame();
  // The restart button: the same level again, from its opening.
  void Restart();

  // --- state, for the input, the overlays, tools and tests
  LevelPhase phase() const { return phase_; }
  // In play or in the countdown, and not leaving for another screen.
  bool isPlaying() const { return isInPlay(phase_) && !leaving_; }
  bool isPaused() const { return paused_; }
  // Playing and not paused: the only time shapes are picked, moved and
  // dropped, and pumps and the pause button answer.
  bool TakesDrops() const { return isPlaying() && !paused_; }
  LevelFailure getFailure() const { return failure_; }
  // The opening's stages shown so far: 1 "Ready?", 2 "Go !", 3 in play.
  int getStartStage() const { return startStage_; }
  // The countdown's next digit: 3, 2, 1, then 0 and below once it decided.
  int getCountdown() const { return countdown_; }
  const LevelNodes& nodes() const { return nodes_; }
  LevelRules& rules() { return rules_; }
  const LevelRules& rules() const { return rules_; }
  ShapeQueue& queue() const { return *queue_; }
  LevelInput& input() const { return *input_; }
  LevelHint& getHint() { return hint_; }
  const std::vector<std::unique_ptr<LevelComponent>>& components() const { return components_; }
  // The registered mechanic of type T, or null when the level has none.
  template <class T>
  T* component() const {
    for (const auto& c : components_)
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
  }

 private:
  // --- set-up (LevelScene.cpp), in this order
  void Loading();
  // Finds the tagged and named nodes (LevelPieces.h), the HUD and overlays;
  // registers the mechanics.
  void InitChilds();
  // The tutorial (level 1) and the banners, then play.
  void StartOpening();
  void StartGame();

  // --- settling, scoring, the countdown and the ways out (LevelSceneScoring.cpp)
  void ShapeSettleScore();
  // The countdown's first tick comes in `delay` seconds; a countdown already
  // on its way keeps its time.
  void StartCountdown(float delay);
  // Starts the countdown once nothing is left to drop and everything sleeps.
  void isLevelComplete();
  // Counts the stars won now, shows them and keeps the count.
  void LevelCompleteConditions();
  // One tick of the countdown; the last one decides.
  void LevelCleared();
  void LevelCompleteSequence();
  // The one place the phase changes (canEnterPhase); false when it cannot.
  bool enterPhase(LevelPhase next);
  // Lost for `why`, unless the level is decided already.
  void Fail(LevelFailure why);
  // The outcome is decided: the frame loop stops, and the level only waits
  // for its next screen, so an open pause overlay slides away.
  void EndPlay();
  void LevelFailed();
  void ShowResultScreen();
  // Tells the outcome observer; false when the level has already handed over.
  bool HandOver(bool won);
  // The game-world parent of new shapes and ghosts.
  Node* gameWorld();

  LevelRules rules_;
  std::unique_ptr<ShapeQueue> queue_;
  std::unique_ptr<LevelInput> input_;
  std::vector<std::unique_ptr<LevelComponent>> components_;
  LevelNodes nodes_;
  LevelFreeze freeze_;  // held while paused
  LevelHint hint_;

  LevelPhase phase_ = LevelPhase::Opening;
  bool paused_ = false;
  // Handed over, or restarting: the level takes nothing any more.
  bool leaving_ = false;
  LevelFailure failure_ = LevelFailure::None;
  int startStage_ = 0;
  int countdown_;
};

}  // namespace cf

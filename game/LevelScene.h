#pragma once
// The scene in which one level is played, loaded from "Publish/N.lhplist".
// After the load it finds the nodes the designer tagged or named (the queue
// of shapes, platforms, stars, dark stars and their slots, multiplier zones,
// the water level), adds the HUD, the pause overlay and the time-bonus
// pop-up, plays "Ready?" and "Go !" (after the tutorial animation on the
// first level) and runs its frame loop until the level is won or lost.
//
// The queue (hudShapes) and the three arrays of shapes in play stay
// parallel: index i of placedShapes, pendingScores and shapeGhosts always
// describes the same shape. Points are awarded once a shape rests; when the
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
//   "WaterArea"           (optional) the water kept on "waterLevel"
//   "TAG_CIRCLE_PLATFORM_EMITTER" (optional) assets that send out a circle
//                         platform every 3 s, leftwards or ("TAG_EMITTER_RIGHT")
//                         rightwards
//   "TAG_MOVING_CIRCLES"  (optional) sprites whose "move" animation a hidden
//                         circle platform follows; user property
//                         "MovingCircleDelay" holds them back
//   "TAG_WATER_FLOW"      (optional) assets with user property "WaterFlow" and
//                         a child "pump": holding the pump streams water and
//                         drives the named gravity area
//   "TutorialNode"        (level 1) its "TutorialSeq" plays before "Ready?"
//   "Room1BottomAnim" ... "Room4BottomAnim"  the zone's ground
//
// Files: LevelScene.cpp (set-up, opening, frame loop, ways out),
// LevelSceneInput.cpp (listeners, buttons, back key, boundary rule),
// LevelSceneShapes.cpp (feeding and dropping), LevelSceneScoring.cpp
// (settling, scoring, completion), LevelSceneMatchThree.cpp (groups and
// explosive pairs of the "Match Three" zone), LevelSceneCircles.cpp (emitted
// and moving circle platforms), LevelSceneWaterFlow.cpp (water flows, pumps).
// At set-up a level gets the recorder of its attempt or, when watched, the
// player of a kept run (LevelReplay.h); either sees the outcome at the hand-over.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"
#include "game/LevelFailure.h"
#include "game/LevelFreeze.h"
#include "runtime/LHScene.h"

class b2Body;

namespace cf {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class GameHUDAsset;
class KeyFocus;
class Label;
class LHAsset;
class LHSprite;
class LHWater;
class PauseScreenAsset;

// What a finished level reports (for designers' runs, see setOutcomeObserver).
struct LevelOutcome {
  int levelNumber = 0;
  bool won = false;
  int score = 0;
  int stars = 0;
  int maxStars = 0;  // stars the level offers: star nodes plus dark stars
  int timeLeft = 0;  // whole seconds on the clock
  LevelFailure failure = LevelFailure::None;
};
// "level N won: score S, stars K of M, time left T s" or
// "level N failed: boundary|time|no star".
std::string describeLevelOutcome(const LevelOutcome& outcome);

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
  bool shouldDisableContactBetweenNodes(Node* nodeA, Node* nodeB) override;
  void didBeginContact(const LHContactInfo& contact) override;
  void didEndContact(const LHContactInfo& contact) override;
  // Only first touches matter (the boundary rule): no post-solve, end or veto reports.
  LHContactReports contactReports() const override;

  // --- set-up (LevelScene.cpp)
  void Loading();
  void InitChilds();
  void AdjustPositions();
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void LevelFailed(float dt);
  void ShowResultScreen(float dt);

  // --- input (LevelSceneInput.cpp)
  void CreateEventListener();
  bool onLevelTouchBegan(Touch* touch, Event* event);
  void onLevelTouchMoved(Touch* touch, Event* event);
  void onLevelTouchEnded(Touch* touch, Event* event);
  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);
  void onKeyReleased(int keyCode, Event* event);
  // Keys play like a finger at the band: Space picks the next shape up at
  // the band's middle and drops the held one, the arrows move it over the band.
  void onKeyPressed(int keyCode, Event* event);
  void KeyPickOrDrop();
  void MoveHeldByKeys(float dt);

  // --- feeding and dropping (LevelSceneShapes.cpp); points in scene points
  void AdjustHUDShapes();
  void PickShape(Vec2 point);
  void MoveShape(Vec2 delta);
  bool isCurrShapeOverlapping();
  void BlinkShape(float dt);
  void MoveBackShapeToPos();
  void ReleaseShape(Vec2 point);
  void ExchangeWithPhysicsShape(Vec2 point);

  // --- settling, scoring, completion (LevelSceneScoring.cpp)
  void ShapeSettleScore();
  void isLevelComplete();
  bool LevelCompleteConditions();
  void LevelCleared(float dt);
  void LevelCompleteSequence();
  // Gold over a dark star while it rests in its slot; dark again when not.
  void ShowStarWon(Node* dark, bool won);

  // --- match-three rules, zone 3 only (LevelSceneMatchThree.cpp)
  // Explosive pairs first, then groups; both after scoring.
  void Match3Explosion();
  void Match3();
  // Appends to matchGroup_ every settled shape of the same family that
  // touches `sprite` and is not in it yet.
  void Match3RecurrsiveLoop(Node* sprite);
  static bool BodiesInContact(b2Body* bodyA, b2Body* bodyB);
  // The ring of particle bodies that throws the neighbours of `body` away.
  void explode_particle(b2Body* body);

  // --- circle platforms (LevelSceneCircles.cpp)
  void SetUpCirclePlatforms();
  void GenerateCirclePlatform(float dt);
  void StartAnimOfMovingCircle(float dt);
  void UpdateMovingCirclesPosition(float dt);

  // --- water flows (LevelSceneWaterFlow.cpp); `pump` is a flow's "pump" child
  void SetUpWaterFlows();
  void StartWaterFlow(Node* pump);
  void StopWaterFlow(Node* pump);

  // --- state, for the HUD, the overlays and tests
  GameHUDAsset* getHud() const { return hud_; }
  PauseScreenAsset* getPauseScreen() const { return pauseScreen_; }
  LHAsset* getTimeBonusAsset() const { return timeBonusAsset_; }
  Label* getTimeBonusLabel() const { return timeBonusLabel_; }
  RefArray* getHudShapes() const { return hudShapes_.get(); }
  RefArray* getPlacedShapes() const { return placedShapes_.get(); }
  const std::vector<int>& getPendingScores() const { return pendingScores_; }
  RefArray* getShapeGhosts() const { return shapeGhosts_.get(); }
  RefArray* getDarkStars() const { return darkStars_.get(); }
  Node* getCurrentShape() const { return currentShape_; }
  Node* getRestartButton() const { return restartButton_; }
  Node* getPauseButton() const { return pauseButton_; }
  Node* getTouchNode() const { return touchNode_; }
  int getStartStage() const { return startStage_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool hasFailed() const { return failed_; }
  LevelFailure getFailure() const { return failure_; }
  bool isEnding() const { return ending_; }
  // The mark where a shape reached the boundary; null before one did.
  Node* getBoundaryFlash() const { return boundaryFlash_; }
  int getCountdown() const { return countdown_; }
  bool isBlinking() const { return blinking_; }
  // Star nodes plus dark stars at set-up: what the level can award.
  int getStarsOffered() const { return starsOffered_; }
  RefArray* getCircleEmitters() const { return circleEmitters_.get(); }
  // Per emitter, in the order of getCircleEmitters(): the circles it made.
  const std::vector<RefPtr<RefArray>>& getEmittedCircles() const { return emittedCircles_; }
  RefArray* getMovingCircles() const { return movingCircles_.get(); }
  RefArray* getMovingCircleMarkers() const { return movingCircleMarkers_.get(); }
  RefArray* getWaterFlows() const { return waterFlows_.get(); }

 private:
  // Keeps the water surface where the (possibly animated) water-level node is.
  void FollowWaterLevel();
  // Frame loop steps of the circle platforms and the match-three rules.
  void MoveCirclePlatforms(float dt) { UpdateMovingCirclesPosition(dt); }
  void RunMatchThree();
  // Spent blast particles kept waking what they rest against: once slow,
  // a particle collides with nothing (it stays in the world).
  void RetireSpentParticles();
  // Out of play for the rest of the level: hidden, its body asleep and
  // disabled (kept in the world).
  static void RemoveFromPlay(Node* shape);

  // In play, not paused and not failed: the only time shapes are picked,
  // moved and dropped.
  bool TakesDrops() const;
  // Where a finger picks, holds and drops (scene points), and the finger's
  // place for the held shape, kept inside "touchNode".
  bool TakesDropAt(Vec2 scenePoint) const;
  Vec2 IntoDropBand(Vec2 scenePoint) const;
  bool TouchIsOnControl(const Touch* touch) const;
  // `point` (in the held shape's parent space) raised to the water level.
  Vec2 AboveWater(Vec2 point);
  // Flies the held shape to `target` in its parent space.
  void FlyHeldShapeTo(Vec2 target, float seconds);
  // Unschedules the blinking and restores the held shape's full opacity at once.
  void StopBlinking();
  void CollectTaggedNodes();
  void CollectPlacedShapes();
  void AddMultiplierLabels();
  void CreateTimeBonus();
  void StartOpening();
  void ShowBanner(const std::string& text);
  void Fail(LevelFailure why);
  // Marks the place (game-world points) where a shape left the world.
  void FlashBoundary(Vec2 where);
  void StopFrameLoop();
  // The outcome is decided: the level only waits for its next screen, which
  // saves a win, so it takes no pause, back key or restart any more, and an
  // open pause overlay slides away.
  void EndPlay();
  // Tells the outcome observer; false when the level has already handed over.
  bool HandOver(bool won);
  // The game-world parent of new shapes and ghosts.
  Node* gameWorld();
  // `point` of `node`'s parent space in the space of `other`'s parent.
  static Vec2 toParentSpaceOf(Node* node, Vec2 point, Node* other);
  // Position of a HUD child, in scene points.
  Vec2 hudPoint(const std::string& childName);
  void moveInScene(Node* node, Vec2 scenePoint, float seconds);
  bool isShapeInZone(Node* shape, Node* zone) const;
  int zoneFactor(Node* zone) const;
  Node* zoneForShape(Node* shape) const;
  bool hasSettled(Node* shape) const;

  RefPtr<RefArray> hudShapes_;
  RefPtr<RefArray> placedShapes_;
  std::vector<int> pendingScores_;
  RefPtr<RefArray> platforms_;
  RefPtr<RefArray> stars_;
  RefPtr<RefArray> darkStars_;
  RefPtr<RefArray> starSlots_;
  RefPtr<RefArray> shapeGhosts_;
  std::vector<Node*> matchGroup_;  // working list of Match3, empty between frames
  // Blast particles not yet spent; the bodies belong to the world.
  std::vector<b2Body*> flyingParticles_;
  RefPtr<RefArray> circleEmitters_{RefArray::create()};
  std::vector<RefPtr<RefArray>> emittedCircles_;
  RefPtr<RefArray> movingCircles_{RefArray::create()};
  RefPtr<RefArray> movingCircleMarkers_{RefArray::create()};
  RefPtr<RefArray> waterFlows_{RefArray::create()};

  // Non-owning: all live in the scene's tree.
  Node* currentShape_ = nullptr;
  Vec2 heldTarget_;  // where the held shape's flight from the queue ends
  Node* restartButton_ = nullptr;
  Node* pauseButton_ = nullptr;
  Node* touchNode_ = nullptr;
  Node* boxMultiplierZone_ = nullptr;
  Node* triangleMultiplierZone_ = nullptr;
  Node* pentagonMultiplierZone_ = nullptr;
  Node* hudBottom_ = nullptr;
  Node* waterLevelNode_ = nullptr;
  LHWater* water_ = nullptr;
  Vec2 waterOffset_;  // water-level node minus water position, at set-up
  GameHUDAsset* hud_ = nullptr;
  PauseScreenAsset* pauseScreen_ = nullptr;
  LHAsset* timeBonusAsset_ = nullptr;
  Label* timeBonusLabel_ = nullptr;
  Node* boundaryFlash_ = nullptr;
  KeyFocus* pauseFocus_ = nullptr;  // over the pause overlay's buttons

  LevelFreeze freeze_;  // held while paused
  RefPtr<EventListenerTouchOneByOne> levelTouchListener_;
  RefPtr<EventListenerTouchOneByOne> buttonTouchListener_;
  RefPtr<EventListenerKeyboard> keyboardListener_;

  // The keys' finger (scene points, on the band) while they hold a shape.
  Vec2 keyFinger_;
  bool keyHolding_ = false;
  int keyStepX_ = 0;  // arrows held: -1, 0, +1 on each axis
  int keyStepY_ = 0;

  int startStage_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool failed_ = false;
  LevelFailure failure_ = LevelFailure::None;
  bool ending_ = false;
  int countdown_ = 0;
  bool blinking_ = false;
  bool handedOver_ = false;
  int starsOffered_ = 0;
};

}  // namespace cf

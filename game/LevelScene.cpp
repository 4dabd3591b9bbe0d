/*
 * Builds a level from its document, plays its opening and runs its frames until the level is
 * decided. A successful load runs Loading, which gathers the nodes, queue and mechanics before the
 * input that works on them, then StartOpening, which leads through StartGame to the Playing phase.
 * The frame loop is scheduled during the load, so update already runs behind the banners. Failures
 * from the clock or from a boundary contact only set the phase; update notices it at the end of a
 * frame and schedules the failure screen. While paused_ is set, update does nothing.
 */
#include "game/LevelScene.h"

#include <box2d/b2_body.h>

#include "engine/actions/Actions.h"
#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "game/CirclePlatforms.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/GameHUDAsset.h"
#include "game/GameSound.h"
#include "game/KeyFocus.h"
#include "game/LevelContract.h"
#include "game/LevelEffects.h"
#include "game/LevelInput.h"
#include "game/LevelPieces.h"
#include "game/LevelReplay.h"
#include "game/LevelSpace.h"
#include "game/LevelTuning.h"
#include "game/MatchThree.h"
#include "game/Notifications.h"
#include "game/PauseScreenAsset.h"
#include "game/SceneRoutes.h"
#include "game/ShapeQueue.h"
#include "game/Utility.h"
#include "game/WaterFlowPumps.h"
#include "game/WaterLevel.h"
#include "runtime/LHAsset.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/water/LHWater.h"

namespace cf {

namespace {

const char* const kOpeningKey = "LevelScene::StartGame";
const char* const kFailKey = "LevelScene::LevelFailed";
constexpr int kBubbleZone = 2;  // "Inside The Blue": bubbles rise from its bottom decoration

Node* named(const LevelScene& scene, const char* name) {
  return scene.getChildNodeWithName(name);
}

int currentZone() {
  return GameEngine::GetInstance()->currentZone;
}

}  // namespace

LevelScene* LevelScene::createScene(const std::string& path) {
  return CreateSceneFromDocument<LevelScene>(path);
}

LevelScene::LevelScene() : countdown_(level::kCountdownFrom) {}

LevelScene::~LevelScene() {
  // The observer's callback captures this scene, so it must be gone before the scene is. Removal
  // goes by the same pointer that was given to addObserver.
  NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LevelScene::initWithContentOfFile(const std::string& path) {
  const bool loaded = LHScene::initWithContentOfFile(path);
  if (loaded) {
    // Missing nodes are only logged; the level is still set up, which is why later steps test the
    // nodes they look up.
    for (const std::string& name :
         MissingLevelNodes(*this, GameEngine::GetInstance()->currentLevel, currentZone()))
      logFormat("Level", "%s: no \"%s\"", inputExcerpt(path, kExcerptPathChars).c_str(),
                inputExcerpt(name).c_str());
    Loading();
    StartOpening();
  }
  // Despite its name, this notification ends a pause here. It is registered even after a failed
  // load, when Loading never ran and input_ is still null.
  NotificationCenter::getInstance()->addObserver(
      this, [this] { ResumeGame(); }, notification::kGamePaused);
  return loaded;
}

// InitChilds must come first: it fills nodes_ and creates queue_, which is dereferenced below
// without a test.
void LevelScene::Loading() {
  InitChilds();
  input_ = std::make_unique<LevelInput>(*this);
  input_->CreateEventListener();
  AttachLevelReplay(*this);
  scheduleUpdate();
  AdjustPositions(*this, nodes_.hud, nodes_.hudBottom, currentZone());
  queue_->AdjustHUDShapes();
  hint_.SetUp(*this);
}

void LevelScene::InitChilds() {
  QueuedPieces queued = CollectTaggedNodes(*this, rules_);
  CollectPlacedShapes(*this, rules_, gameWorld());
  AddMultiplierLabels(rules_.zones);

  const Size win = Director::getInstance()->getWinSize();
  // Without its HUD (its document unreadable) a level still plays to its end,
  // with no clock; the score is then kept in GameEngine alone.
  nodes_.hud = GameHUDAsset::createWithName("GameHUD", "GameHUDAsset.lhasset", getUINode());
  if (nodes_.hud)
    nodes_.hud->setPosition(win.width / 2, win.height);
  else
    GameEngine::GetInstance()->levelScore = 0;

  nodes_.hudBottom = named(*this, "GameHudBottomAsset");
  if (auto* bottom = LHNodeProtocol::LHGetNodeProtocol(nodes_.hudBottom)) {
    nodes_.restartButton = bottom->getChildNodeWithName("restartButtonBG");
    nodes_.pauseButton = bottom->getChildNodeWithName("pauseButton");
  }
  nodes_.pauseScreen =
      PauseScreenAsset::createWithName("PauseScreen", "PauseScreenAsset.lhasset", getUINode());
  if (nodes_.pauseScreen) nodes_.pauseScreen->setPosition(win.width / 2, win.height / 2);
  nodes_.touchNode = named(*this, "touchNode");
  rules_.waterLevel = named(*this, "waterLevel");
  // The context copies the HUD pointer, so the HUD must be looked up before this point. It also
  // holds the address of rules_, which is declared before queue_ in the class and so outlives it.
  queue_ = std::make_unique<ShapeQueue>(
      ShapeQueue::Context{this, nodes_.hud, gameWorld(), &rules_, queued.platforms,
                          [this] { StartCountdown(level::kCountdownStart); }},
      queued.shapes);

  // The mechanics the document asks for, set up in this order (the order
  // their nodes are made and their frame hooks run).
  auto add = [this](std::unique_ptr<LevelComponent> component) {
    // A mechanic is set up before it is stored, so component<T>() cannot find it during its own
    // setUp.
    component->setUp();
    components_.push_back(std::move(component));
  };
  if (auto* water = dynamic_cast<LHWater*>(named(*this, "WaterArea")); water && rules_.waterLevel)
    add(std::make_unique<WaterLevel>(rules_.waterLevel, water));
  if (CirclePlatforms::isWanted(*this)) add(std::make_unique<CirclePlatforms>(*this));
  nodes_.timeBonus = CreateTimeBonus(getUINode(), nodes_.hud, nodes_.timeBonusLabel);
  if (WaterFlowPumps::isWanted(*this)) add(std::make_unique<WaterFlowPumps>(*this));
  if (currentZone() == level::kMatchThreeZone) add(std::make_unique<MatchThree>(*this, rules_));
}

void LevelScene::StartOpening() {
  // Levels count from zero here, so 0 is the first level. If its tutorial node or animation is
  // missing, the opening goes straight to the banners.
  if (GameEngine::GetInstance()->currentLevel == 0) {
    auto* tutorial = dynamic_cast<LHNodeAnimationProtocol*>(named(*this, "TutorialNode"));
    if (LHAnimation* seq = tutorial ? tutorial->getAnimationWithName("TutorialSeq") : nullptr) {
      scheduleOnce([this](float) { StartGame(); }, seq->totalTime() + level::kTutorialTail,
                   kOpeningKey);
      return;
    }
  }
  StartGame();
}

// Steps through the opening by calling itself from each banner's callback: call one shows
// "Ready?", call two "Go !", call three starts the clock and play. startStage_ is then 3, and a
// further call would raise the count but do nothing else.
void LevelScene::StartGame() {
  const int stage = startStage_++;
  if (stage == 0) {
    ShowBanner(this, "Ready?", [this] { StartGame(); });
    GameSound::GetInstance()->PlayZoneMusic(currentZone());
  } else if (stage == 1) {
    ShowBanner(this, "Go !", [this] { StartGame(); });
  } else if (stage == 2) {
    if (nodes_.hud) nodes_.hud->SetTimerState(GameHUDAsset::kTimerRun);
    if (currentZone() == kBubbleZone)
      if (Node* bottom = named(*this, "Room3BottomAnim"))
        Utility::GetInstance()->EmittParticleSnow(gameWorld()->convertToNodeSpace(toParentSpaceOf(
                                                      bottom, bottom->getPosition(), nullptr)),
                                                  gameWorld());
    enterPhase(LevelPhase::Playing);
  }
}

void LevelScene::update(float dt) {
  if (paused_) return;
  input_->MoveHeldByKeys(dt);
  // Mechanics get two turns a frame, in the order they were registered: onFrame before shapes are
  // scored, and afterScoring once this frame's points are settled.
  for (const auto& component : components_) component->onFrame(dt);
  ShapeSettleScore();
  for (const auto& component : components_) component->afterScoring();
  // The clock is checked after scoring, so shapes that settle in this frame are scored first. The
  // cast drops any fraction of a second: 0.9 would count as 0.
  if (nodes_.hud &&
      LevelRules::isOutOfTime(int(nodes_.hud->getTimeLeft()), queue_->getHudShapes()->count()))
    Fail(LevelFailure::Time);
  isLevelComplete();
  hint_.Update();
  // Tested last, so a failure raised earlier in this same frame is handled without waiting for the
  // next one.
  if (phase_ == LevelPhase::Failed) {
    EndPlay();
    scheduleOnce([this](float) { LevelFailed(); }, level::kFailureDelay, kFailKey);
  }
}

void LevelScene::PauseGame() {
  if (!nodes_.pauseScreen) return;  // no overlay to pause behind: play goes on
  nodes_.pauseScreen->PauseGame();
  paused_ = true;
  freeze_.hold(this, nodes_.pauseScreen, getGameWorldNode());
}

void LevelScene::ResumeGame() {
  freeze_.release();
  // Both tests are needed: input_ is null if the load failed, and the focus may not exist.
  if (input_ && input_->pauseFocus()) input_->pauseFocus()->clear();
  paused_ = false;
}

void LevelScene::Restart() {
  // Makes isPlaying() and with it TakesDrops() false at once, so no shape can be dropped while the
  // scene fades out.
  leaving_ = true;
  ReplaceWithLevel(CurrentLevelNumber(), level::kSceneFade);
}

void LevelScene::didBeginContact(const LHContactInfo& contact) {
  Node* shape = LevelRules::shapeAtBoundary(contact.nodeA, contact.nodeB);
  if (!shape) return;
  // Once the level has failed, further contacts add no second mark, so boundaryFlash keeps
  // pointing at the first one.
  if (phase_ != LevelPhase::Failed) {
    // A contact point of exactly (0, 0) is taken to mean that none was reported; the mark then
    // goes to the shape's own position, converted to the game world's space.
    const bool onManifold = contact.contactPoint != Vec2();
    nodes_.boundaryFlash =
        FlashBoundary(this, gameWorld(),
                      onManifold ? contact.contactPoint
                                 : toParentSpaceOf(shape, shape->getPosition(), gameWorld()));
  }
  Fail(LevelFailure::Boundary);
}

LHContactReports LevelScene::contactReports() const {
  LHContactReports reports;
  reports.postSolve = false;
  reports.end = false;
  reports.veto = false;
  return reports;
}

// Falls back to the scene itself, so callers can use the result without a null test.
Node* LevelScene::gameWorld() {
  Node* world = getGameWorldNode();
  return world ? world : this;
}

}  // namespace cf

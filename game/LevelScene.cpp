#include "game/LevelScene.h"

#include <box2d/b2_body.h>

#include "engine/actions/Actions.h"
#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Label.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/GameHUDAsset.h"
#include "game/GameOverScene.h"
#include "game/GameSound.h"
#include "game/KeyFocus.h"
#include "game/LevelContract.h"
#include "game/LevelReplay.h"
#include "game/LevelTuning.h"
#include "game/NodeActions.h"
#include "game/PauseScreenAsset.h"
#include "game/SceneRoutes.h"
#include "game/Utility.h"
#include "runtime/LHAsset.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/water/LHWater.h"

namespace cf {

namespace {

const char* const kFailKey = "LevelScene::LevelFailed";
const char* const kOpeningKey = "LevelScene::StartGame";
constexpr int kBubbleZone = 2;  // "Inside The Blue": bubbles rise from its bottom decoration

std::function<void(const LevelOutcome&)>& outcomeObserver() {
  static std::function<void(const LevelOutcome&)> observer;
  return observer;
}

RefArray* tagged(const LevelScene& scene, const char* tag) {
  return scene.getChildrenWithTags({tag}, true);
}

Node* named(const LevelScene& scene, const char* name) {
  return scene.getChildNodeWithName(name);
}

int currentZone() {
  return GameEngine::GetInstance()->currentZone;
}

}  // namespace

std::string describeLevelOutcome(const LevelOutcome& o) {
  std::string line = "level " + std::to_string(o.levelNumber);
  if (o.won)
    return line + " won: score " + std::to_string(o.score) + ", stars " + std::to_string(o.stars) +
           " of " + std::to_string(o.maxStars) + ", time left " + std::to_string(o.timeLeft) + " s";
  const char* why = o.failure == LevelFailure::Boundary ? "boundary"
                    : o.failure == LevelFailure::Time   ? "time"
                                                        : "no star";
  return line + " failed: " + why;
}

void LevelScene::setOutcomeObserver(std::function<void(const LevelOutcome&)> observer) {
  outcomeObserver() = std::move(observer);
}

LevelScene* LevelScene::createScene(const std::string& path) {
  return CreateSceneFromDocument<LevelScene>(path);
}

LevelScene::LevelScene()
    : hudShapes_(RefArray::create()),
      placedShapes_(RefArray::create()),
      platforms_(RefArray::create()),
      stars_(RefArray::create()),
      darkStars_(RefArray::create()),
      starSlots_(RefArray::create()),
      shapeGhosts_(RefArray::create()),
      countdown_(level::kCountdownFrom) {}

LevelScene::~LevelScene() {
  NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LevelScene::initWithContentOfFile(const std::string& path) {
  const bool loaded = LHScene::initWithContentOfFile(path);
  if (loaded) {
    for (const std::string& name :
         MissingLevelNodes(*this, GameEngine::GetInstance()->currentLevel, currentZone()))
      logFormat("Level", "%s: no \"%s\"", inputExcerpt(path, kExcerptPathChars).c_str(),
                inputExcerpt(name).c_str());
    Loading();
    StartOpening();
  }
  NotificationCenter::getInstance()->addObserver(
      this, [this] { ResumeGame(); }, "GamePaused");
  return loaded;
}

void LevelScene::Loading() {
  InitChilds();
  CreateEventListener();
  AttachLevelReplay(*this);
  scheduleUpdate();
  AdjustPositions();
  AdjustHUDShapes();
  hint_.SetUp(*this);
}

void LevelScene::InitChilds() {
  CollectTaggedNodes();
  CollectPlacedShapes();
  AddMultiplierLabels();

  const Size win = Director::getInstance()->getWinSize();
  // Without its HUD (its document unreadable) a level still plays to its end,
  // with no clock; the score is then kept in GameEngine alone.
  hud_ = GameHUDAsset::createWithName("GameHUD", "GameHUDAsset.lhasset", getUINode());
  if (hud_)
    hud_->setPosition(win.width / 2, win.height);
  else
    GameEngine::GetInstance()->levelScore = 0;

  hudBottom_ = named(*this, "GameHudBottomAsset");
  if (auto* bottom = LHNodeProtocol::LHGetNodeProtocol(hudBottom_)) {
    restartButton_ = bottom->getChildNodeWithName("restartButtonBG");
    pauseButton_ = bottom->getChildNodeWithName("pauseButton");
  }
  pauseScreen_ =
      PauseScreenAsset::createWithName("PauseScreen", "PauseScreenAsset.lhasset", getUINode());
  if (pauseScreen_) pauseScreen_->setPosition(win.width / 2, win.height / 2);

  waterLevelNode_ = named(*this, "waterLevel");
  water_ = dynamic_cast<LHWater*>(named(*this, "WaterArea"));
  if (waterLevelNode_ && water_)
    waterOffset_ = waterLevelNode_->getPosition() - water_->getPosition();
  touchNode_ = named(*this, "touchNode");
  SetUpCirclePlatforms();
  CreateTimeBonus();
  SetUpWaterFlows();
}

void LevelScene::CollectTaggedNodes() {
  RefArray* queued = tagged(*this, "TAG_SHAPES");
  for (std::size_t i = queued->count(); i-- > 0;) {
    auto* shape = static_cast<Node*>(queued->getObjectAtIndex(i));
    hudShapes_->addObject(shape);
    if (LHNodeProtocol::LHGetNodeProtocol(shape)->containsTag("TAG_ROTATING"))
      shape->runAction(RepeatForever::create(RotateBy::create(level::kRotatingShapePeriod, 360)));
  }
  platforms_ = tagged(*this, "TAG_PLATFORMS");
  stars_ = tagged(*this, "TAG_STAR");
  darkStars_ = tagged(*this, "TAG_DARK_STAR");
  starSlots_ = tagged(*this, "TAG_STAR_SLOT");
  starsOffered_ = int(stars_->count() + darkStars_->count());
  boxMultiplierZone_ = named(*this, "shapeBoxEmpty");
  triangleMultiplierZone_ = named(*this, "shapeTriangleEmpty");
  pentagonMultiplierZone_ = named(*this, "shapePentagonEmpty");
}

void LevelScene::CollectPlacedShapes() {
  for (const RefPtr<Ref>& ref : *tagged(*this, "TAG_RELEASED_SHAPES")) {
    auto* shape = static_cast<Node*>(ref.get());
    placedShapes_->addObject(shape);
    LHSprite* ghost = LHSprite::createWithSpriteName(Utility::GetInstance()->isShape(shape),
                                                     "Shapes.png", "Publish/", gameWorld());
    if (ghost) {
      if (b2Body* body = ghost->getBox2dBody()) body->SetEnabled(false);
      ghost->setVisible(false);
    }
    if (LHNodeProtocol::LHGetNodeProtocol(shape)->containsTag("TAG_SHAPE_EXPLOSIVE"))
      shape->setTag(level::kExplosiveShapeTag);
    pendingScores_.push_back(0);
    shapeGhosts_->addObject(ghost ? static_cast<Ref*>(ghost) : static_cast<Ref*>(Node::create()));
  }
}

void LevelScene::AddMultiplierLabels() {
  const std::pair<Node*, const char*> zones[] = {{boxMultiplierZone_, "labelNode2"},
                                                 {triangleMultiplierZone_, "labelNode"},
                                                 {pentagonMultiplierZone_, "labelNode1"}};
  for (auto [zone, place] : zones) {
    if (!zone) continue;
    Label* label =
        Label::createWithTTF("", std::string(level::kRegularFont), level::kMultiplierFontSize);
    if (Node* at = LHNodeProtocol::LHGetNodeProtocol(zone)->getChildNodeWithName(place))
      label->setPosition(at->getPosition());
    zone->addChild(label);
    const int factor = zoneFactor(zone);
    if (factor > 1) label->setString(std::to_string(factor) + "X");
  }
}

void LevelScene::CreateTimeBonus() {
  timeBonusAsset_ = LHAsset::createWithName("TimeBonus", "TimeBonusAsset.lhasset", getUINode());
  if (!timeBonusAsset_) return;
  timeBonusAsset_->setVisible(false);
  timeBonusAsset_->setPosition(
      toParentSpaceOf(nullptr, hudPoint("timeBonusNode"), timeBonusAsset_));
  timeBonusLabel_ = Label::createWithTTF("Time Bonus (100%) ", std::string(level::kRegularFont),
                                         level::kTimeBonusFontSize);
  if (Node* at = timeBonusAsset_->getChildNodeWithName("smallPopUp"))
    timeBonusLabel_->setPosition(at->getPosition());
  timeBonusAsset_->addChild(timeBonusLabel_);
  timeBonusAsset_->setScale(0);
}

void LevelScene::AdjustPositions() {
  auto* director = Director::getInstance();
  const Size win = director->getWinSize();
  const Size visible = director->getVisibleSize();
  const float s = visible.width / getDesignResolutionSize().width;
  const float g = (win.height - visible.height) / 2;
  auto fit = [s](Node* node, float dy) {
    if (!node) return;
    node->setScale(s);
    node->setPosition(node->getPosition() + Vec2(0, dy));
  };
  fit(hud_, -g);
  fit(hudBottom_, g);
  const int zone = currentZone();
  if (zone >= 0 && zone <= 3) {
    const std::string decoration = "Room" + std::to_string(zone + 1) + "BottomAnim";
    fit(getChildNodeWithName(decoration), g);
  }
}

void LevelScene::StartOpening() {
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

void LevelScene::StartGame() {
  const int stage = startStage_++;
  if (stage == 0) {
    ShowBanner("Ready?");
    GameSound::GetInstance()->PlayZoneMusic(currentZone());
  } else if (stage == 1) {
    ShowBanner("Go !");
  } else if (stage == 2) {
    if (hud_) hud_->SetTimerState(GameHUDAsset::kTimerRun);
    if (currentZone() == kBubbleZone)
      if (Node* bottom = named(*this, "Room3BottomAnim"))
        Utility::GetInstance()->EmittParticleSnow(gameWorld()->convertToNodeSpace(toParentSpaceOf(
                                                      bottom, bottom->getPosition(), nullptr)),
                                                  gameWorld());
    playing_ = true;
  }
}

void LevelScene::ShowBanner(const std::string& text) {
  const Size win = Director::getInstance()->getWinSize();
  Label* banner =
      Label::createWithTTF(text, std::string(level::kRegularFont), level::kBannerFontSize);
  banner->setPosition(win.width / 2, win.height / 2);
  banner->enableShadow();  // white text over a pale morning sky
  banner->setScale(0);
  addChild(banner);
  banner->runAction(Sequence::create(
      ScaleTo::create(level::kBannerGrow, 1), DelayTime::create(level::kBannerHold),
      ScaleTo::create(level::kBannerShrink, 0), CallFunc::create([this] { StartGame(); }),
      RemoveNodeAction(banner)));
}

void LevelScene::update(float dt) {
  if (paused_) return;
  MoveHeldByKeys(dt);
  FollowWaterLevel();
  MoveCirclePlatforms(dt);
  ShapeSettleScore();
  RunMatchThree();
  if (hud_ && int(hud_->getTimeLeft()) <= 0 && hudShapes_->count() > 0) Fail(LevelFailure::Time);
  isLevelComplete();
  hint_.Update();
  if (failed_) {
    StopFrameLoop();
    EndPlay();
    scheduleOnce([this](float dt) { LevelFailed(dt); }, level::kFailureDelay, kFailKey);
  }
}

void LevelScene::FollowWaterLevel() {
  if (waterLevelNode_ && water_) water_->setPosition(waterLevelNode_->getPosition() - waterOffset_);
}

void LevelScene::Fail(LevelFailure why) {
  if (!failed_) failure_ = why;
  failed_ = true;
}

void LevelScene::StopFrameLoop() {
  unscheduleUpdate();
}

void LevelScene::EndPlay() {
  playing_ = false;
  if (!paused_) return;
  if (pauseScreen_) pauseScreen_->ContinueGame();
  ResumeGame();
}

// A player reads pause as "stop": the clock, the countdown, the bodies, the
// emitters, the moving circles and the water all wait for Continue.
void LevelScene::PauseGame() {
  if (!pauseScreen_) return;  // no overlay to pause behind: play goes on
  pauseScreen_->PauseGame();
  paused_ = true;
  freeze_.hold(this, pauseScreen_, getGameWorldNode());
}

void LevelScene::ResumeGame() {
  freeze_.release();
  if (pauseFocus_) pauseFocus_->clear();
  paused_ = false;
}

void LevelScene::LevelFailed(float) {
  if (!HandOver(false)) return;
  GameEngine::GetInstance()->levelFailure = failure_;
  ReplaceOrFail(GameOverScene::createScene(), level::kOutcomeFade, "failure screen",
                GameOverScene::kDocument);
}

void LevelScene::ShowResultScreen(float) {
  unscheduleAllCallbacks();
  if (!HandOver(true)) return;
  ReplaceWithResult(level::kOutcomeFade);
}

// A level hands over once: a failure during the countdown reaches the failure
// screen both from the frame loop and from the last tick.
bool LevelScene::HandOver(bool won) {
  if (handedOver_) return false;
  handedOver_ = true;
  hint_.Finish(won);
  LevelOutcome o;
  o.levelNumber = CurrentLevelNumber();
  o.won = won;
  o.score = hud_ ? hud_->getScore() : GameEngine::GetInstance()->levelScore;
  o.stars = GameEngine::GetInstance()->levelStars;
  o.maxStars = starsOffered_;
  o.timeLeft = hud_ ? int(hud_->getTimeLeft()) : 0;
  o.failure = won ? LevelFailure::None : failure_;
  if (outcomeObserver()) outcomeObserver()(o);
  // A watched run goes back where it came from, and one played is recorded.
  if (!LevelReplayHandsOver(*this, o)) return false;
  // An observer that ends the run with the outcome has had all it wanted:
  // the next screen would be built only to be thrown away.
  return !Director::getInstance()->isEndRequested();
}

Node* LevelScene::gameWorld() {
  Node* world = getGameWorldNode();
  return world ? world : this;
}

Vec2 LevelScene::toParentSpaceOf(Node* node, Vec2 point, Node* other) {
  Node* from = node ? node->getParent() : nullptr;
  const Vec2 world = from ? from->convertToWorldSpace(point) : point;
  Node* to = other ? other->getParent() : nullptr;
  return to ? to->convertToNodeSpace(world) : world;
}

Vec2 LevelScene::hudPoint(const std::string& childName) {
  Node* child = hud_ ? hud_->getChildNodeWithName(childName) : nullptr;
  return child ? toParentSpaceOf(child, child->getPosition(), nullptr) : Vec2();
}

void LevelScene::moveInScene(Node* node, Vec2 scenePoint, float seconds) {
  node->runAction(MoveTo::create(seconds, toParentSpaceOf(nullptr, scenePoint, node)));
}

}  // namespace cf

/*
 * Shows the countdown, the score and a radial clock on the level's HUD asset. The asset's document
 * is loaded first, since the labels and the dial take their places from its named children.
 * SetTimerState then starts or stops two separate things, a one-second timer for the number and an
 * action for the dial. Score changes go through UpdateGameScore, which keeps the label and
 * GameEngine in step.
 */
#include "game/GameHUDAsset.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/LevelTuning.h"

namespace cf {

namespace {

constexpr float kTimerFontSize = 40;
constexpr float kScoreFontSize = 28;
constexpr Color3B kTimerColour{0, 255, 0};
const char* const kUpdateTimerKey = "GameHUDAsset::UpdateTimer";

// Where a named child of the asset sits, in the asset's space; the origin
// when the document lacks it.
Vec2 childPosition(const GameHUDAsset& hud, const std::string& name) {
  // The child may be nested deeper in the asset, hence the way through world space.
  Node* child = hud.getChildNodeWithName(name);
  if (!child || !child->getParent()) return {};
  return hud.convertToNodeSpace(child->getParent()->convertToWorldSpace(child->getPosition()));
}

Label* makeLabel(const std::string& text, float size) {
  return Label::createWithTTF(text, std::string(level::kRegularFont), size);
}

}  // namespace

GameHUDAsset* GameHUDAsset::createWithName(const std::string& name, const std::string& file,
                                           Node* parent) {
  return CreateAssetWithName<GameHUDAsset>(name, file, parent);
}

bool GameHUDAsset::initWithName(const std::string& name, const std::string& file, Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  InitChildrens();
  return true;
}

void GameHUDAsset::InitChildrens() {
  timerLabel_ = makeLabel(std::to_string(int(timeLeft_)), kTimerFontSize);
  timerLabel_->setPosition(childPosition(*this, "timerNode"));
  timerLabel_->setColor(kTimerColour);
  addChild(timerLabel_);

  scoreLabel_ = makeLabel(std::to_string(score_), kScoreFontSize);
  scoreLabel_->setPosition(childPosition(*this, "gameScoreNode"));
  addChild(scoreLabel_);

  auto* face = dynamic_cast<Sprite*>(getChildNodeWithName("clock-time"));
  // Without the clock sprite there is no dial, and SetTimerState checks for that; the number still
  // counts down.
  if (!face) return;
  clockFace_ = face;
  face->removeFromParentAndCleanup(false);
  clockDial_ = ProgressTimer::create(face);
  clockDial_->setType(ProgressTimer::Type::RADIAL);
  clockDial_->setReverseDirection(true);
  clockDial_->setPercentage(100);
  clockDial_->setPosition(childPosition(*this, "clock-base"));
  addChild(clockDial_);
}

void GameHUDAsset::SetTimerState(int state) {
  switch (state) {
    case kTimerRun:
      schedule([this](float dt) { UpdateTimer(dt); }, 1.0f, unsigned(kLevelSeconds), 0.0f,
               kUpdateTimerKey);
      if (clockDial_) clockDial_->runAction(ProgressFromTo::create(kLevelSeconds, 100, 0));
      break;
    // Both states leave timeLeft_ as it is, so TimeBonus can still read it.
    case kTimerStop:
    case kTimerFreeze:
      unschedule(kUpdateTimerKey);
      if (clockDial_) clockDial_->stopAllActions();
      break;
    default:
      logFormat("HUD", "Check TimerState");
  }
}

void GameHUDAsset::UpdateTimer(float) {
  // Keeps the number from going below zero, however often the timer fires.
  if (timeLeft_ <= 0) return;
  timeLeft_ -= 1;
  timerLabel_->setString(std::to_string(int(timeLeft_)));
}

void GameHUDAsset::UpdateGameScore(int points) {
  score_ += points;
  scoreLabel_->setString(std::to_string(score_));
  GameEngine::GetInstance()->levelScore = score_;
}

// Adds the share of time left, applied to the score, and returns that share in whole percent, both
// rounded down. With half the time left and a score of 200, it adds 100 and returns 50. A second
// call would work on the raised score of 300 and add 150 more, so call it once per level.
int GameHUDAsset::TimeBonus() {
  const float fraction = timeLeft_ / kLevelSeconds;
  UpdateGameScore(int(fraction * float(score_)));
  return int(fraction * 100.0f);
}

}  // namespace cf

// The level's frame-loop rules as the player sees them: shapes that settle
// score, the star count, the 3-2-1 countdown, the win and the failure, and
// the hand-over to the next screen.

#include <functional>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "game/GameEngine.h"
#include "game/GameHUDAsset.h"
#include "game/GameOverScene.h"
#include "game/GameSound.h"
#include "game/LevelEffects.h"
#include "game/LevelReplay.h"
#include "game/LevelResult.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/PauseScreenAsset.h"
#include "game/SceneRoutes.h"
#include "game/ShapeQueue.h"
#include "game/SoundFiles.h"
#include "game/Utility.h"

namespace cf {

namespace {

const char* const kCountdownKey = "LevelScene::LevelCleared";
const char* const kResultKey = "LevelScene::ShowResultScreen";

std::function<void(const LevelOutcome&)>& outcomeObserver() {
  static std::function<void(const LevelOutcome&)> observer;
  return observer;
}

LevelOutcome outcomeOf(const LevelScene& level, bool won) {
  const GameHUDAsset* hud = level.nodes().hud;
  LevelOutcome o;
  o.levelNumber = CurrentLevelNumber();
  o.won = won;
  o.score = hud ? hud->getScore() : GameEngine::GetInstance()->levelScore;
  o.stars = GameEngine::GetInstance()->levelStars;
  o.maxStars = level.rules().starsOffered;
  o.timeLeft = hud ? int(hud->getTimeLeft()) : 0;
  o.failure = won ? LevelFailure::None : level.getFailure();
  return o;
}

}  // namespace

void LevelScene::setOutcomeObserver(std::function<void(const LevelOutcome&)> observer) {
  outcomeObserver() = std::move(observer);
}

void LevelScene::ShapeSettleScore() {
  for (const ScoredShape& scored : rules_.scoreSettled()) {
    ShowShapeScored(this, scored);
    if (nodes_.hud)
      nodes_.hud->UpdateGameScore(scored.points);
    else
      GameEngine::GetInstance()->levelScore += scored.points;
  }
}

void LevelScene::StartCountdown(float delay) {
  schedule([this](float) { LevelCleared(); }, level::kCountdownTick, level::kCountdownRepeats,
           delay, kCountdownKey);
}

void LevelScene::isLevelComplete() {
  if (phase_ != LevelPhase::Playing || !rules_.isCleared(queue_->getHudShapes()->count())) return;
  StartCountdown(0.0f);
  LevelCompleteConditions();
  enterPhase(LevelPhase::Countdown);
}

void LevelScene::LevelCompleteConditions() {
  const StarCount count = rules_.countStars();
  for (const DarkStarPlace& place : count.darkStars) {
    if (place.slot)
      place.slot->runAction(FadeTo::create(level::kSlotFadeTime, level::kSlotFadedOpacity));
    ShowStarWon(place.star, place.slot != nullptr);
  }
  GameEngine::GetInstance()->levelStars = count.stars;
}

void LevelScene::LevelCleared() {
  if (paused_ && phase_ == LevelPhase::Failed) return;
  enterPhase(LevelPhase::Countdown);
  LevelCompleteConditions();
  if (countdown_ < 1) {
    if (phase_ != LevelPhase::Failed && GameEngine::GetInstance()->levelStars > 0) {
      LevelCompleteSequence();
    } else {
      Fail(LevelFailure::NoStar);
      EndPlay();
      LevelFailed();
    }
  } else {
    ShowCountdownDigit(this, countdown_, GameEngine::GetInstance()->currentZone);
  }
  if (countdown_ == 2 && nodes_.hud) nodes_.hud->SetTimerState(GameHUDAsset::kTimerFreeze);
  if (countdown_ == 1) GameSound::GetInstance()->StopAllMusic();
  --countdown_;
}

void LevelScene::LevelCompleteSequence() {
  enterPhase(LevelPhase::Won);
  EndPlay();
  scheduleOnce([this](float) { ShowResultScreen(); }, level::kResultDelay, kResultKey);
  const Size win = Director::getInstance()->getWinSize();
  Utility::GetInstance()->EmittParticleEffect(Vec2(win.width / 2, win.height / 2), gameWorld());
  GameSound::GetInstance()->PlaySound(sounds::kLevelComplete);
  const int percent = nodes_.hud ? nodes_.hud->TimeBonus() : 0;
  ShowTimeBonus(nodes_.timeBonus, nodes_.timeBonusLabel, percent);
}

bool LevelScene::enterPhase(LevelPhase next) {
  if (!canEnterPhase(phase_, next)) return false;
  phase_ = next;
  return true;
}

void LevelScene::Fail(LevelFailure why) {
  if (enterPhase(LevelPhase::Failed)) failure_ = why;
}

void LevelScene::EndPlay() {
  unscheduleUpdate();
  if (!paused_) return;
  if (nodes_.pauseScreen) nodes_.pauseScreen->ContinueGame();
  ResumeGame();
}

void LevelScene::LevelFailed() {
  if (!HandOver(false)) return;
  GameEngine::GetInstance()->levelFailure = failure_;
  ReplaceOrFail(GameOverScene::createScene(), level::kOutcomeFade, "failure screen",
                GameOverScene::kDocument);
}

void LevelScene::ShowResultScreen() {
  unscheduleAllCallbacks();
  if (!HandOver(true)) return;
  // The win becomes progress before the result screen shows it.
  RecordLevelResult(outcomeOf(*this, true));
  ReplaceWithResult(level::kOutcomeFade);
}

// A level hands over once: a failure during the countdown reaches the failure
// screen both from the frame loop and from the last tick.
bool LevelScene::HandOver(bool won) {
  if (leaving_) return false;
  leaving_ = true;
  hint_.Finish(won);
  const LevelOutcome outcome = outcomeOf(*this, won);
  if (outcomeObserver()) outcomeObserver()(outcome);
  // A watched run goes back where it came from, and one played is recorded.
  if (!LevelReplayHandsOver(*this, outcome)) return false;
  // An observer that ends the run with the outcome has had all it wanted:
  // the next screen would be built only to be thrown away.
  return !Director::getInstance()->isEndRequested();
}

}  // namespace cf

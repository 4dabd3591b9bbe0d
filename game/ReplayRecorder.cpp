/*
 * Collects a level's input as events numbered by frame and, on a win, offers them for keeping.
 * onEnter sets the frame origin and registers an InputSystem observer that feeds record();
 * finish() closes the recording and builds the ReplayRun. onExit clears the observer only while
 * this recorder still owns it.
 */
#include "game/ReplayRecorder.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/InputSystem.h"
#include "game/LevelScene.h"
#include "game/ReplayIdentity.h"
#include "game/ReplayStore.h"

namespace cf {

namespace {

// The recorder the input observer feeds. During a fade from one level to the
// next both are on stage: the newer one records, and the older one leaving
// must not stop it.
ReplayRecorder* g_recording = nullptr;

}  // namespace

ReplayRecorder* ReplayRecorder::create(int levelNumber, Filter leftOut) {
  auto* recorder = createAutoreleased<ReplayRecorder>();
  recorder->setName("ReplayRecorder");
  recorder->level_ = levelNumber;
  recorder->leftOut_ = std::move(leftOut);
  return recorder;
}

void ReplayRecorder::onEnter() {
  Node::onEnter();
  firstFrame_ = Director::getInstance()->getTotalFrames();
  recording_ = true;
  g_recording = this;
  InputSystem::setObserver([this](const InputRecord& input) { record(input); });
}

void ReplayRecorder::onExit() {
  recording_ = false;
  if (g_recording == this) {
    g_recording = nullptr;
    InputSystem::setObserver(nullptr);
  }
  Node::onExit();
}

void ReplayRecorder::record(const InputRecord& input) {
  if (!recording_ || overLimit_) return;
  if (input.isTouch()) {
    // The filter is asked only when a touch begins; its id then stays in the set until the touch
    // ends or is cancelled, after which the same id can be recorded again.
    if (leftOutTouches_.count(input.touchId)) {
      if (input.kind == InputRecord::Kind::TouchEnded ||
          input.kind == InputRecord::Kind::TouchCancelled)
        leftOutTouches_.erase(input.touchId);
      return;
    }
    if (input.kind == InputRecord::Kind::TouchBegan && leftOut_ && leftOut_(input)) {
      leftOutTouches_.insert(input.touchId);
      return;
    }
  }
  // Entering at total frame 500 makes input at frame 620 event frame 120.
  const std::uint64_t frame = Director::getInstance()->getTotalFrames() - firstFrame_;
  if (frame > replay::kMaxFrames || events_.size() >= replay::kMaxEvents) {
    overLimit_ = true;
    events_.clear();
    logFormat("Replays", "level %d: this attempt is longer than a kept run may be", level_);
    return;
  }
  events_.push_back({std::uint32_t(frame), input});
}

void ReplayRecorder::finish(const LevelOutcome& outcome) {
  // A second finish(), or one after onExit, finds recording_ false and offers nothing.
  const bool wasRecording = recording_;
  recording_ = false;
  if (!wasRecording || !outcome.won || overLimit_) return;
  ReplayRun run;
  run.level = level_;
  run.identity = replay::currentIdentity(level_);
  run.outcome = {outcome.score, outcome.stars, outcome.maxStars, outcome.timeLeft};
  // The events are moved out, so getEvents() no longer holds the run after a win.
  run.events = std::move(events_);
  replay::keepIfBest(run);
}

}  // namespace cf

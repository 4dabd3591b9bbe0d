#pragma once
// Records a level attempt: every touch and key the level is sent, at its
// frame counted from the frame the level came on stage (Director frames:
// fixed steps of 1/60 s, also in a window). Added to a level scene that is
// played, not watched. When the attempt is won the run is offered to the
// store, which keeps the best of each level (ReplayStore.h).

#include <functional>
#include <set>
#include <vector>

#include "engine/scene/Node.h"
#include "game/ReplayRun.h"

namespace cf {

struct LevelOutcome;

class ReplayRecorder : public Node {
 public:
  // Input `leftOut` says yes to is not recorded: a touch it refuses at its
  // start is left out to its end (the sound switch of the pause overlay:
  // a watched run must not change settings).
  using Filter = std::function<bool(const InputRecord&)>;
  // Autoreleased.
  static ReplayRecorder* create(int levelNumber, Filter leftOut);

  void onEnter() override;
  void onExit() override;
  // The attempt is over: a win is offered to the store. Nothing is recorded after.
  void finish(const LevelOutcome& outcome);
  const std::vector<ReplayEvent>& getEvents() const { return events_; }
  // The attempt outgrew the bounds of a kept run: it will not be kept.
  bool isOverLimit() const { return overLimit_; }

 private:
  void record(const InputRecord& input);

  int level_ = 0;
  Filter leftOut_;
  std::vector<ReplayEvent> events_;
  std::set<int> leftOutTouches_;
  std::uint64_t firstFrame_ = 0;
  bool recording_ = false;
  bool overLimit_ = false;
};

}  // namespace cf

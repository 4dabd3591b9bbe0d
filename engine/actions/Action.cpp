/*
 * Gives actions their life cycle: a start records the target and clears progress, a step turns
 * elapsed seconds into the progress passed to update(), and a stop forgets the target.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace cf {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() {
  target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float seconds) {
  duration_ = std::max(0.0f, seconds);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void ActionInterval::step(float dt) {
  if (done_) return;
  elapsed_ += dt;
  // Ending exactly on 1 keeps end values exact (MoveTo lands on its point).
  if (elapsed_ >= double(duration_) - kTimeEpsilon) {
    done_ = true;
    update(1.0f);
    return;
  }
  // A zero duration ends in the branch above on its first step, so it never divides here; 0.5 s
  // into 2 s gives 0.25.
  float t = float(elapsed_ / double(duration_));
  update(std::clamp(t, 0.0f, 1.0f));
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  if (done_) return;
  done_ = true;
  update(1.0f);
}

}  // namespace cf

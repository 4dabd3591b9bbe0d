#pragma once
// Actions change a node over time. An action is started on a target by the
// action manager (Node::runAction), stepped once per frame with the frame's
// seconds, and stopped and released when done. Interval actions see their
// progress as update(t) with t running from 0 to exactly 1 at completion.

#include "engine/base/Ref.h"

namespace cf {

class Node;

// Slack (seconds) below which an accumulated time counts as reached, so that
// thirty steps of 1/60 finish a 0.5 s action on the thirtieth frame whatever
// the float rounding of the steps.
constexpr double kTimeEpsilon = 1e-4;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // An independent copy that has not been started (autoreleased). The tag is
  // copied too.
  virtual Action* clone() const = 0;

  virtual bool isDone() const { return true; }
  // Remembers the target and captures start values from it.
  virtual void startWithTarget(Node* target);
  // Forgets the target; called by the action manager when the action ends or
  // is removed.
  virtual void stop();
  // Advances by `dt` seconds.
  virtual void step(float dt);
  // Applies progress `t` (0..1; easings may overshoot inside).
  virtual void update(float t);

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;

  Node* target_ = nullptr;          // not retained: the node outlives its actions
  Node* originalTarget_ = nullptr;  // not retained
  int tag_ = INVALID_TAG;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
 public:
  FiniteTimeAction* clone() const override = 0;
  float getDuration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }

 protected:
  float duration_ = 0;
};

// Lasts `duration` seconds; the elapsed time accumulates the frame steps.
class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  bool initWithDuration(float seconds);
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Seconds accumulated since the start.
  double getElapsed() const { return elapsed_; }

 protected:
  double elapsed_ = 0;
  bool done_ = false;
};

// Happens at once: its first step applies update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;

 protected:
  bool done_ = false;
};

}  // namespace cf

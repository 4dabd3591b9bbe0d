/*
 * Implements the concrete actions. The simple ones read their start values from the target in
 * startWithTarget() and write an absolute value for each progress in update(), so they need a
 * start before the first update. Sequence, Spawn and EaseBackOut advance their children through
 * update() alone, while RepeatForever passes whole steps to its inner action. A child's callback
 * may stop the action that is running it, so the composites hold a reference to themselves and
 * look at target_ again after a child has run.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Progressable.h"
#include "engine/scene/Node.h"

namespace cf {

namespace {

template <class T>
T* copyTag(T* copy, const Action& from) {
  // The copy is null when create() refused its arguments.
  if (copy) copy->setTag(from.getTag());
  return copy;
}

// Exactly b at t == 1; eased progress past 1 overshoots.
float lerp(float a, float b, float t) {
  // The formula alone can miss b through rounding: from 1e8 to 1 it would give 0 in float
  // arithmetic.
  return t == 1.0f ? b : a + (b - a) * t;
}

// False for an empty list or one with a null action: the composite is then
// refused.
bool holdAll(const std::vector<FiniteTimeAction*>& in, std::vector<RefPtr<FiniteTimeAction>>& out) {
  if (in.empty() || std::find(in.begin(), in.end(), nullptr) != in.end()) return false;
  out.assign(in.begin(), in.end());
  return true;
}

// The raw pointers are autoreleased clones that nothing here retains; the new composite has to
// take them through holdAll() before the pool releases them.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& in) {
  std::vector<FiniteTimeAction*> out;
  out.reserve(in.size());
  for (const RefPtr<FiniteTimeAction>& a : in) out.push_back(a->clone());
  return out;
}

}  // namespace

// --- MoveTo

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  end_ = position;
  return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
  return copyTag(create(duration_, end_), *this);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start rather than at creation, so a move later in a Sequence begins where the earlier
  // one left the node.
  start_ = target ? target->getPosition() : Vec2();
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

// --- MoveBy

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
  return copyTag(create(duration_, delta_), *this);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->getPosition() : Vec2();
}

void MoveBy::update(float t) {
  // Computed from the start, not added to the current position, so rounding does not build up; a
  // position set by other code in between is overwritten. From x 10 with delta 20, t 0.5 gives 20.
  if (target_) target_->setPosition(start_ + delta_ * t);
}

// --- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scale) {
  return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
  return copyTag(create(duration_, endX_, endY_), *this);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) {
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
  }
}

void ScaleTo::update(float t) {
  if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- FadeTo, FadeIn, FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
  return copyTag(create(duration_, to_), *this);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  float v = lerp(float(from_), float(to_), t);
  // Eased progress can leave the byte range: 0 to 255 at 1.08 gives 275, which the cast alone
  // would wrap to 19.
  target_->setOpacity(uint8_t(std::clamp(std::lround(v), 0l, 255l)));
}

FadeIn* FadeIn::create(float duration) {
  return createAutoreleased<FadeIn>(duration);
}

// Overridden so the copy is a FadeIn again; its end opacity comes from init(), not from this
// object.
FadeIn* FadeIn::clone() const {
  return copyTag(create(duration_), *this);
}

FadeOut* FadeOut::create(float duration) {
  return createAutoreleased<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const {
  return copyTag(create(duration_), *this);
}

// --- RotateBy

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
  return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
  delta_ = deltaDegrees;
  return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
  return copyTag(create(duration_, delta_), *this);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- DelayTime

DelayTime* DelayTime::create(float duration) {
  return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
  return copyTag(create(duration_), *this);
}

// --- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!holdAll(actions, actions_)) return false;
  double total = 0;
  for (const RefPtr<FiniteTimeAction>& a : actions_) {
    // Durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total of 1.5. They are read once
    // here, so a child's duration must not change afterwards.
    starts_.push_back(total);
    total += a->getDuration();
  }
  return initWithDuration(float(total));
}

Sequence* Sequence::clone() const {
  return copyTag(create(cloneAll(actions_)), *this);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No child is started yet; update() does that at its turn, when the target already shows the
  // results of the earlier children.
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Children already finished had their stop() in update(), and later ones were never started.
  // Clearing the flag also tells an update() still in progress to leave.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  double now = double(t) * duration_;
  // Keep this sequence alive through children that stop or drop it (a
  // CallFunc that stops every action of the target).
  RefPtr<Sequence> self(this);
  // One call may finish several children. With durations 0.5, 0 and 1, a jump to 0.6 s ends the
  // first two and gives the third progress 0.1.
  while (current_ < actions_.size() && target_) {
    FiniteTimeAction* child = actions_[current_].get();
    if (!currentStarted_) {
      child->startWithTarget(target_);
      currentStarted_ = true;
    }
    double d = child->getDuration();
    double local = now - starts_[current_];
    // At t 1 all remaining children are finished whatever the rounding of their starts. A
    // zero-length child passes the second test at its turn, so the division below is not used for
    // it.
    if (t >= 1.0f || local >= d - kTimeEpsilon) {
      child->update(1.0f);
      // stop() has already stopped this child, so going on would stop it twice and advance a
      // sequence that has ended.
      if (!currentStarted_) return;  // stopped from inside the child
      child->stop();
      currentStarted_ = false;
      ++current_;
      continue;
    }
    // The slack can start a child slightly early: at 0.49995 s a child due at 0.5 has a negative
    // local time, which becomes 0.
    child->update(std::clamp(float(local / d), 0.0f, 1.0f));
    break;
  }
}

// --- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!holdAll(actions, actions_)) return false;
  float longest = 0;
  for (const RefPtr<FiniteTimeAction>& a : actions_) longest = std::max(longest, a->getDuration());
  finished_.assign(actions_.size(), false);
  return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
  return copyTag(create(cloneAll(actions_)), *this);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // All children read their start values before the first update changes the target.
  for (const RefPtr<FiniteTimeAction>& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  // Nothing is left to stop, so a second stop() does not reach the children again.
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  double now = double(t) * duration_;
  RefPtr<Spawn> self(this);
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    double d = actions_[i]->getDuration();
    if (t >= 1.0f || now >= d - kTimeEpsilon) {
      // Marked before the update so that, if the child stops this Spawn, stop() skips it and the
      // call below remains its only stop.
      finished_[i] = true;
      actions_[i]->update(1.0f);
      actions_[i]->stop();
    } else {
      // With durations 1 and 2, t 0.25 is 0.5 s, so the children get 0.5 and 0.25.
      actions_[i]->update(std::clamp(float(now / d), 0.0f, 1.0f));
    }
  }
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  // The duration stays 0, since the rounds have no end; time is kept by the inner action.
  return true;
}

RepeatForever* RepeatForever::clone() const {
  return copyTag(create(inner_->clone()), *this);
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  RefPtr<RepeatForever> self(this);
  inner_->step(dt);
  // The target is null when the inner step stopped this action; restarting would then revive it.
  if (!target_ || !inner_->isDone()) return;
  // Carry the time past the end into the next round; a zero-length inner
  // action gets one round per frame.
  double over = inner_->getElapsed() - inner_->getDuration();
  inner_->stop();
  // Start values are read afresh, so an inner MoveBy travels on by its delta in each round.
  inner_->startWithTarget(target_);
  // A 1 s action at 0.9 s stepped by 0.3 begins its next round at 0.2. An end reached through the
  // slack leaves a negative rest, which is dropped.
  if (inner_->getDuration() > 0 && over > 0) inner_->step(float(over));
}

// --- EaseBackOut

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
  return createAutoreleased<EaseBackOut>(action);
}

bool EaseBackOut::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  // This action keeps the time for both; the inner one is never stepped and sees only eased
  // progress.
  return initWithDuration(action->getDuration());
}

EaseBackOut* EaseBackOut::clone() const {
  return copyTag(create(inner_->clone()), *this);
}

void EaseBackOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseBackOut::stop() {
  inner_->stop();
  ActionInterval::stop();
}

float EaseBackOut::ease(float t) {
  if (t >= 1.0f) return 1.0f;
  constexpr float overshoot = 1.70158f;
  float u = t - 1.0f;
  // At t 0.5, u is -0.5 and the result about 1.088; the peak of about 1.1 comes near t 0.58.
  return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

void EaseBackOut::update(float t) {
  inner_->update(ease(t));
}

// --- ProgressFromTo

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
  from_ = fromPercentage;
  to_ = toPercentage;
  return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
  return copyTag(create(duration_, from_, to_), *this);
}

void ProgressFromTo::update(float t) {
  // The cast goes from Node sideways to an interface the target's class may also implement, and
  // gives null for a null target. Eased progress can pass a percentage beyond to_.
  if (auto* p = dynamic_cast<Progressable*>(target_)) p->setPercentage(lerp(from_, to_, t));
}

// --- CallFunc

CallFunc* CallFunc::create(const std::function<void()>& func) {
  return createAutoreleased<CallFunc>(func);
}

bool CallFunc::init(const std::function<void()>& func) {
  func_ = func;
  // The duration stays 0, so a call adds no time to a Sequence. An empty function is accepted and
  // skipped in update().
  return true;
}

CallFunc* CallFunc::clone() const {
  return copyTag(create(func_), *this);
}

void CallFunc::startWithTarget(Node* target) {
  ActionInstant::startWithTarget(target);
  // Rearmed on each start, so a call inside a repeated Sequence runs once per round.
  called_ = false;
}

void CallFunc::update(float) {
  if (called_) return;
  // Set before the call, so an update() reached from inside the function does not run it again.
  called_ = true;
  if (func_) {
    // The function may drop the last reference to this action.
    RefPtr<CallFunc> self(this);
    // The copy keeps the running callable and its captures alive even if func_ is replaced during
    // the call.
    auto func = func_;
    func();
  }
}

}  // namespace cf

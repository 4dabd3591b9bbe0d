#include "engine/core/Scheduler.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/actions/Action.h"

namespace cf {

// Timing rule: every timer accumulates the (scaled) frame seconds in double
// precision and fires when the accumulated time reaches its threshold within
// kTimeEpsilon (0.1 ms). The first threshold is the delay (or the interval
// when there is no delay), later ones the interval; the time past a threshold
// is carried into the next wait, so calls neither drift nor bunch up. A timer
// fires at most once per tick. A 3 s delay stepped at 1/60 therefore fires on
// the 180th tick after it was scheduled. Timers and updates scheduled during a
// tick start counting on the next tick.
struct Scheduler::Impl {
  struct Timer {
    SchedulerFunc callback;
    void* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned executed = 0;
    bool useDelay = false;
    bool cancelled = false;
  };
  struct Update {
    SchedulerFunc callback;
    void* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    bool cancelled = false;
  };

  std::vector<std::shared_ptr<Timer>> timers;    // scheduling order
  std::vector<std::shared_ptr<Update>> updates;  // sorted by priority, then order
  std::set<void*> paused;
  uint64_t nextOrder = 0;

  std::shared_ptr<Timer> findTimer(const std::string& key, void* target) const {
    for (auto& t : timers)
      if (!t->cancelled && t->target == target && t->key == key) return t;
    return nullptr;
  }
  std::shared_ptr<Update> findUpdate(void* target) const {
    for (auto& u : updates)
      if (!u->cancelled && u->target == target) return u;
    return nullptr;
  }
  void removeTimer(const std::shared_ptr<Timer>& t) {
    t->cancelled = true;
    timers.erase(std::remove(timers.begin(), timers.end(), t), timers.end());
  }
  void removeUpdate(const std::shared_ptr<Update>& u) {
    u->cancelled = true;
    updates.erase(std::remove(updates.begin(), updates.end(), u), updates.end());
  }
  bool isPaused(void* target) const { return paused.count(target) != 0; }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
  if (!callback) return;
  if (paused) impl_->paused.insert(target);
  if (auto existing = impl_->findTimer(key, target)) {
    existing->interval = std::max(0.0f, interval);
    return;
  }
  auto t = std::make_shared<Impl::Timer>();
  t->callback = callback;
  t->target = target;
  t->key = key;
  t->interval = std::max(0.0f, interval);
  t->delay = std::max(0.0f, delay);
  t->useDelay = delay > 0;
  t->repeat = repeat;
  impl_->timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (auto t = impl_->findTimer(key, target)) impl_->removeTimer(t);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return impl_->findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const SchedulerFunc& callback, void* target, int priority,
                               bool paused) {
  if (!callback) return;
  if (paused) impl_->paused.insert(target);
  if (auto existing = impl_->findUpdate(target)) {
    existing->callback = callback;
    if (existing->priority == priority) return;
    impl_->removeUpdate(existing);
  }
  auto u = std::make_shared<Impl::Update>();
  u->callback = callback;
  u->target = target;
  u->priority = priority;
  u->order = impl_->nextOrder++;
  auto& v = impl_->updates;
  auto pos = std::upper_bound(v.begin(), v.end(), u, [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  v.insert(pos, std::move(u));
}

void Scheduler::unscheduleUpdate(void* target) {
  if (auto u = impl_->findUpdate(target)) impl_->removeUpdate(u);
}

void Scheduler::unscheduleAllForTarget(void* target) {
  // Every node that dies comes here: drop its timers in place, without
  // copying the whole list.
  auto& timers = impl_->timers;
  std::erase_if(timers, [target](const std::shared_ptr<Impl::Timer>& t) {
    if (t->target != target) return false;
    t->cancelled = true;
    return true;
  });
  unscheduleUpdate(target);
  // The address may be reused by a new object, which must not start paused.
  impl_->paused.erase(target);
}

void Scheduler::unscheduleAll() {
  for (auto& t : impl_->timers) t->cancelled = true;
  for (auto& u : impl_->updates) u->cancelled = true;
  impl_->timers.clear();
  impl_->updates.clear();
  impl_->paused.clear();
}

void Scheduler::pauseTarget(void* target) {
  impl_->paused.insert(target);
}

void Scheduler::resumeTarget(void* target) {
  impl_->paused.erase(target);
}

bool Scheduler::isTargetPaused(void* target) const {
  return impl_->isPaused(target);
}

void Scheduler::update(float frameDt) {
  const double dt = double(frameDt) * timeScale_;
  const float fdt = float(dt);

  // Snapshots: callbacks may add or remove entries; removed ones are marked
  // cancelled, new ones wait for the next tick.
  auto updates = impl_->updates;
  for (auto& u : updates) {
    if (u->cancelled || impl_->isPaused(u->target)) continue;
    auto cb = u->callback;
    cb(fdt);
  }

  auto timers = impl_->timers;
  for (auto& t : timers) {
    if (t->cancelled || impl_->isPaused(t->target)) continue;
    t->elapsed += dt;
    double threshold = t->useDelay ? t->delay : t->interval;
    if (t->elapsed < threshold - kTimeEpsilon) continue;
    double sinceLast = t->elapsed;
    t->elapsed -= threshold;  // may dip below 0 by the slack; kept for exact spacing
    // Firing at most once per tick: an interval shorter than the frame does
    // not pile up calls.
    if (t->elapsed > t->interval) t->elapsed = 0;
    t->useDelay = false;
    bool last = t->repeat != kRepeatForever && t->executed >= t->repeat;
    ++t->executed;
    // The last run leaves the table first, so the callback may schedule the
    // same key afresh.
    if (last) impl_->removeTimer(t);
    auto cb = t->callback;
    cb(float(sinceLast));
  }
}

}  // namespace cf

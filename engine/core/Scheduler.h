#pragma once
// Timed callbacks driven by the director's frame tick. Targets are opaque
// pointers (usually the node that owns the callbacks).

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace cf {

class Scheduler : public Ref {
 public:
  Scheduler();
  ~Scheduler() override;

  // Calls `callback` every `interval` seconds (0 = every frame) after waiting
  // `delay` seconds; it runs repeat + 1 times in all (kRepeatForever: until
  // unscheduled). Scheduling a (key, target) that is already scheduled keeps
  // the pending schedule and only applies the new interval.
  void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned repeat,
                float delay, bool paused, const std::string& key);
  void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
  }
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;

  // Per-frame update of a target, lower priority values first.
  void scheduleUpdate(const SchedulerFunc& callback, void* target, int priority, bool paused);
  void unscheduleUpdate(void* target);

  void unscheduleAllForTarget(void* target);
  void unscheduleAll();
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Scales every dt handed to callbacks and actions (1 = real time).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // One tick: per-frame updates, then timers, in scheduling order. Callbacks
  // may schedule or unschedule anything, including themselves.
  void update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float timeScale_ = 1.0f;
};

}  // namespace cf

/*
 * Drives a Scheduler by hand in steps of 1/60 second and checks on which frames its callbacks run.
 * Recorder owns a scheduler and notes the frame number at each call, so interval, repeat and delay
 * can be read off as a list of frames. Timers are found again by target and key; the tests share
 * one target address, but each makes its own scheduler, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"

namespace cf {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Ticks `frames` frames and returns the 1-based frames on which `key` fired.
struct Recorder {
  Scheduler* s = new Scheduler();
  int frame = 0;
  std::vector<int> calls;
  ~Recorder() { s->release(); }
  SchedulerFunc cb() {
    // Captures the recorder's address, so a Recorder must stay where it is once its callback is
    // scheduled.
    return [this](float) { calls.push_back(frame); };
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the tick, which makes the first frame 1.
      ++frame;
      s->update(kDt);
    }
  }
};

int target;  // any address

TEST(Scheduler, TimerTable) {
  struct Case {
    const char* what;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expected;
  };
  // Repeat counts the runs after the first, so 3 means four calls. A delay replaces the first
  // interval: 0.25 s is frame 15, then 60 frames per second of interval give 75 and 135.
  const Case cases[] = {
      {"once after 3 s fires on frame 180", 0, 0, 3.0f, 300, {180}},
      {"repeat 3 runs 4 times, every 0.5 s", 0.5f, 3, 0, 300, {30, 60, 90, 120}},
      {"delay then interval", 1.0f, 2, 0.25f, 400, {15, 75, 135}},
      {"interval 0 fires every frame", 0, 2, 0, 10, {1, 2, 3}},
      {"interval shorter than a frame fires once per frame", 0.001f, 4, 0, 10, {1, 2, 3, 4, 5}},
      {"once with no delay fires on the next tick", 0, 0, 0, 5, {1}},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.s->schedule(r.cb(), &target, c.interval, c.repeat, c.delay, false, "k");
    r.run(c.frames);
    EXPECT_EQ(r.calls, c.expected) << c.what;
    // A timer that has used up its runs is forgotten without an unschedule.
    EXPECT_FALSE(r.s->isScheduled("k", &target)) << c.what;
  }
}

TEST(Scheduler, ForeverKeepsItsSpacingOverLongRuns) {
  Recorder r;
  r.s->schedule(r.cb(), &target, 0.1f, false, "k");
  r.run(6000);
  // 6000 frames are 100 s, or 1000 intervals of 0.1 s. If rounding errors added up, the last call
  // would slip off frame 6000.
  ASSERT_EQ(r.calls.size(), 1000u);
  EXPECT_EQ(r.calls.front(), 6);
  EXPECT_EQ(r.calls.back(), 6000);
  EXPECT_TRUE(r.s->isScheduled("k", &target));
}

TEST(Scheduler, RescheduleKeepsPendingTimeAndTakesNewInterval) {
  Recorder r;
  r.s->schedule(r.cb(), &target, 1.0f, kRepeatForever, 0, false, "k");
  r.run(30);
  // Same key again: the 0.5 s already waited count, the delay is ignored.
  r.s->schedule(r.cb(), &target, 2.0f, kRepeatForever, 5.0f, false, "k");
  r.run(330);
  // At frame 30 the new 2 s interval has 1.5 s left to wait, which is 90 frames, hence 120 and
  // then steps of 120.
  EXPECT_EQ(r.calls, (std::vector<int>{120, 240, 360}));
}

TEST(Scheduler, UnscheduleFromInsideTheCallback) {
  Recorder r;
  int calls = 0;
  // This overload takes no repeat count and runs until unscheduled, so the single call proves that
  // a timer can be removed while its own callback is running.
  r.s->schedule(
      [&](float) {
        ++calls;
        r.s->unschedule("k", &target);
      },
      &target, 0, false, "k");
  r.run(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(r.s->isScheduled("k", &target));
}

TEST(Scheduler, LastRunMayScheduleTheSameKeyAgain) {
  Recorder r;
  int calls = 0;
  std::function<void(float)> chain = [&](float) {
    // The new timer has the same key as the one now finishing. Clearing the finished one by key
    // after its callback would delete the new one and stop the chain.
    if (++calls < 3) r.s->schedule(chain, &target, 0, 0, 1.0f, false, "k");
  };
  r.s->schedule(chain, &target, 0, 0, 1.0f, false, "k");
  r.run(300);
  EXPECT_EQ(calls, 3);
}

TEST(Scheduler, ScheduledDuringATickStartsCountingNextTick) {
  Recorder r;
  r.s->schedule([&](float) { r.s->schedule(r.cb(), &target, 0, 0, 0, false, "late"); }, &target, 0,
                0, 0, false, "first");
  r.run(3);
  // "first" runs on frame 1, and "late" waits for frame 2 although it has no delay.
  EXPECT_EQ(r.calls, (std::vector<int>{2}));
}

TEST(Scheduler, PausedTargetsNeitherRunNorAccumulate) {
  Recorder r;
  int other = 0;
  r.s->schedule(r.cb(), &target, 0, 0, 1.0f, true, "k");
  int updates = 0;
  r.s->scheduleUpdate([&](float) { ++updates; }, &target, 0, false);
  // The address of other serves as a second target, which is not paused and must keep running.
  r.s->schedule([&](float) { ++other; }, &other, 0, false, "o");
  r.run(120);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(other, 120);
  r.s->resumeTarget(&target);
  r.run(120);
  // The 120 paused frames don't count towards the delay: one second after resuming at frame 120 is
  // frame 180.
  EXPECT_EQ(r.calls, (std::vector<int>{180}));
  EXPECT_EQ(updates, 120);
  r.s->pauseTarget(&target);
  EXPECT_TRUE(r.s->isTargetPaused(&target));
  r.s->unscheduleAllForTarget(&target);
  // Unscheduling a target also drops its paused mark.
  EXPECT_FALSE(r.s->isTargetPaused(&target));
}

TEST(Scheduler, UpdatesRunByPriorityThenOrderBeforeTimers) {
  Scheduler* s = new Scheduler();
  std::vector<int> order;
  int a, b, c, d;
  s->schedule([&](float) { order.push_back(0); }, &d, 0, false, "timer");
  s->scheduleUpdate([&](float) { order.push_back(3); }, &a, 5, false);
  s->scheduleUpdate([&](float) { order.push_back(1); }, &b, -1, false);
  s->scheduleUpdate([&](float) { order.push_back(2); }, &c, -1, false);
  s->update(kDt);
  // Lower priorities go first and equal ones in the order they were added. The timer comes last
  // although it was scheduled first.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
  order.clear();
  s->unscheduleUpdate(&b);
  s->update(kDt);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 0}));
  s->release();
}

TEST(Scheduler, TimeScaleStretchesTimers) {
  Recorder r;
  r.s->setTimeScale(0.5f);
  r.s->schedule(r.cb(), &target, 0, 0, 1.0f, false, "k");
  r.run(200);
  // At half speed one scheduled second takes two real ones, or 120 frames.
  EXPECT_EQ(r.calls, (std::vector<int>{120}));
}

}  // namespace
}  // namespace cf

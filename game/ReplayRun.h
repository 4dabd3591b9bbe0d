#pragma once
// A level attempt as a replay keeps it: the touches and keys the level was
// given, each at its frame (fixed 1/60 s frames counted from the frame the
// level came on stage, points in design points), the outcome they led to,
// and the identity of the build and the content that played it. The same
// build playing the same content with the same input reaches the same
// outcome; another build may not, so a run of another build is checked
// before it is shown (ReplayWatch.h).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/InputRecord.h"

namespace cf {

struct ReplayOutcome {
  int score = 0;
  int stars = 0;
  int maxStars = 0;
  int timeLeft = 0;  // whole seconds
  bool operator==(const ReplayOutcome&) const = default;
};

struct ReplayEvent {
  std::uint32_t frame = 0;  // frames since the level came on stage
  InputRecord input;
  bool operator==(const ReplayEvent&) const = default;
};

struct ReplayIdentity {
  std::uint64_t build = 0;    // the program and its physics library
  std::uint64_t content = 0;  // the level's document and the sheets it draws on
  bool operator==(const ReplayIdentity&) const = default;
};

struct ReplayRun {
  int level = 0;  // 1-60
  ReplayIdentity identity;
  ReplayOutcome outcome;            // a won level's
  std::vector<ReplayEvent> events;  // frames never decrease
  bool operator==(const ReplayRun&) const = default;
};

namespace replay {

// Bounds of a kept run. A won level lasts its opening, at most the 60 s
// clock and the count: about 4,000 frames. A pause lasts as long as the
// player likes, so a run of more than ten minutes is not kept; a mouse
// reports up to about 1,000 moves a second, and a run of more input than
// this is not kept either. Files past the byte bound are refused unread.
inline constexpr std::uint32_t kMaxFrames = 10u * 60u * 60u;
inline constexpr std::size_t kMaxEvents = 40000;
inline constexpr std::size_t kMaxFileBytes = 2u * 1024u * 1024u;
// Touch ids a run may hold (the mouse, then fingers).
inline constexpr int kMaxTouchId = 99;
// Points a touch may lie at, beyond any window's reach of the design area.
inline constexpr float kMaxCoordinate = 100000.0f;

}  // namespace replay

}  // namespace cf

#pragma once
// The fixed zone and level table of the game and the level states the result
// screen writes. One place for every number the progress store is built on.

#include <array>

namespace cf::progress {

constexpr int kLevelCount = 60;
constexpr int kLevelsPerZone = 15;
// Zones 0-3 hold levels; zone 4 is shown as a card without levels.
constexpr int kPlayableZoneCount = 4;
constexpr int kZoneCount = 5;

constexpr std::array<const char*, kZoneCount> kZoneNames = {
    "Morning Star", "Double Trouble", "Inside The Blue", "Match Three", "On The Moon"};
// Stars a zone can award in all (15 levels × stars per level).
constexpr std::array<int, kZoneCount> kZoneMaxStars = {15, 30, 30, 30, 0};
// Total stars won over all levels needed before a zone may be unlocked.
constexpr std::array<int, kPlayableZoneCount> kZoneStarThreshold = {0, 15, 40, 70};

// Level states saved with each record.
constexpr int kLevelStateNeverReached = 0;
constexpr int kLevelStateUnlocked = 1;
constexpr int kLevelStateWonPartly = 2;  // last won with 1 of 2 stars
constexpr int kLevelStateWonFully = 3;   // last won with all its stars

// Zone of a zero-based level index.
constexpr int zoneOfLevel(int index) {
  return index / kLevelsPerZone;
}
// Stars a level can award: one in the first zone, two after it.
constexpr int maxStarsOfLevel(int index) {
  return zoneOfLevel(index) == 0 ? 1 : 2;
}
constexpr bool isLevelIndex(int index) {
  return index >= 0 && index < kLevelCount;
}
constexpr bool isPlayableZone(int zone) {
  return zone >= 0 && zone < kPlayableZoneCount;
}

}  // namespace cf::progress

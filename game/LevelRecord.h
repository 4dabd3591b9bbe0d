#pragma once
// One level's saved progress: a plain value record kept by LevelData.

#include "game/ProgressTables.h"

namespace cf {

struct LevelRecord {
  int levelNumber = 1;                            // index + 1
  bool locked = false;                            // the level cannot be started
  int state = progress::kLevelStateNeverReached;  // see ProgressTables.h
  int highScore = 0;                              // best score reached, points
  int maxStars = 1;  // stars the level can award; from its index, never from the file
  int starsWon = 0;  // best number of stars won

  // The record of a level nobody has played: level 1 open, all others locked.
  static LevelRecord defaultsFor(int index) {
    LevelRecord r;
    r.levelNumber = index + 1;
    r.locked = index != 0;
    r.state = index == 0 ? progress::kLevelStateUnlocked : progress::kLevelStateNeverReached;
    r.maxStars = progress::maxStarsOfLevel(index);
    return r;
  }
};

}  // namespace cf

#pragma once
// What a finished level reports: to the designers' runs (the outcome line)
// and to the progress it becomes.

#include <string>

#include "game/LevelFailure.h"

namespace cf {

struct LevelOutcome {
  int levelNumber = 0;
  bool won = false;
  int score = 0;
  int stars = 0;
  int maxStars = 0;  // stars the level offers: star nodes plus dark stars
  int timeLeft = 0;  // whole seconds on the clock
  LevelFailure failure = LevelFailure::None;
};

// "level N won: score S, stars K of M, time left T s" or
// "level N failed: boundary|time|no star".
std::string describeLevelOutcome(const LevelOutcome& outcome);

}  // namespace cf

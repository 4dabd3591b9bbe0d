/*
 * Puts a level's outcome into one line of text, with the score and stars for a win and the reason
 * for a loss.
 */
#include "game/LevelOutcome.h"

namespace cf {

std::string describeLevelOutcome(const LevelOutcome& o) {
  std::string line = "level " + std::to_string(o.levelNumber);
  if (o.won)
    return line + " won: score " + std::to_string(o.score) + ", stars " + std::to_string(o.stars) +
           " of " + std::to_string(o.maxStars) + ", time left " + std::to_string(o.timeLeft) + " s";
  // Any failure other than Boundary or Time, None included, reads "no star".
  const char* why = o.failure == LevelFailure::Boundary ? "boundary"
                    : o.failure == LevelFailure::Time   ? "time"
                                                        : "no star";
  return line + " failed: " + why;
}

}  // namespace cf

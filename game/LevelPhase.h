#pragma once
// Where a level is between its opening and its hand-over. The pause is not a
// phase: a level is paused in play or in its countdown, and resumes there.

namespace cf {

enum class LevelPhase {
  Opening,    // "Ready?", "Go !" (and level 1's tutorial): no drops yet
  Playing,    // shapes are picked and dropped, the clock runs
  Countdown,  // the queue is empty and the 3-2-1 counts the stars
  Won,        // decided: waits for the result screen
  Failed,     // decided: waits for the failure screen
};

// The moves a level makes: forward through the opening, play and the
// countdown, and into a failure from any phase not yet decided. Won and
// Failed are final.
constexpr bool canEnterPhase(LevelPhase from, LevelPhase to) {
  switch (to) {
    case LevelPhase::Playing:
      return from == LevelPhase::Opening;
    case LevelPhase::Countdown:
      return from == LevelPhase::Playing;
    case LevelPhase::Won:
      return from == LevelPhase::Countdown;
    case LevelPhase::Failed:
      return from != LevelPhase::Won && from != LevelPhase::Failed;
    case LevelPhase::Opening:
      return false;
  }
  return false;
}

// Picks, drops, pumps and the pause button answer in these phases.
constexpr bool isInPlay(LevelPhase phase) {
  return phase == LevelPhase::Playing || phase == LevelPhase::Countdown;
}

}  // namespace cf

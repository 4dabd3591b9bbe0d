#pragma once
// Progress made, in one place: a finished level's outcome, handed over by the
// level when the result screen is about to show (and by a designer's
// --level run when it ends), and a zone opened by the stars won. The
// screens only show what was recorded.

#include "game/LevelOutcome.h"

namespace cf {

struct RecordedResult {
  // The state written for the level (ProgressTables.h), or -1 when nothing
  // was recorded: a loss, no star, more stars than the level has, or a
  // level number outside the game.
  int state = -1;
  // "levelData.plist" was written; false when nothing was recorded or the
  // save failed (LevelData::saveFailure() says why).
  bool saved = false;
};

// Records `outcome` of its level (levelNumber 1-60): GameEngine's levelScore
// and levelStars take its score and stars for the screens; a win with 1 to
// the level's maxStars stars keeps the better score and stars (best values
// only grow), sets the level's state (all stars: won fully, else partly),
// opens the next level, and saves "levelData.plist" once. A save that fails
// makes the run end failed (Director::failRun), not stop.
RecordedResult RecordLevelResult(const LevelOutcome& outcome);

// A locked zone asked for (a tap on its card): it opens, with its first
// level, once the stars won over the whole game reach its threshold
// (ProgressTables.h), and both files are saved. True when it opened now.
bool UnlockZoneWhenEarned(int zone);

}  // namespace cf

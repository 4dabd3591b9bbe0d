#pragma once
// Watching a level's kept run. The result screen and the level grid offer
// it for a level that has one; the level then comes on behind a fade and
// replays the run (ReplayPlayer.h): the player's input is ignored but the
// way out (Escape / back, or the exit button), which leads to the main menu,
// as the end of the run does. Nothing is saved from a watched run, and the
// level being played before is put back as it was (GameEngine's current
// level, zone, score and stars).
//
// A run of this build and content replays as it was played. A run of
// another one may not: it is first played unseen and fast behind a cover,
// and shown only once it has ended as recorded (then it counts as this
// build's); one that ends otherwise is dropped with one log line.

#include <optional>

#include "game/LevelFailure.h"
#include "game/ReplayRun.h"

namespace cf::replay {

// What the game was at before a watch, put back after it.
struct EngineBefore {
  int currentZone = 0;
  int currentLevel = 0;
  int levelScore = 0;
  int levelStars = 0;
  LevelFailure levelFailure = LevelFailure::None;
};

struct WatchRequest {
  ReplayRun run;
  bool checkFirst = false;  // played unseen first: a run of another build
  bool sure = false;        // of this build, or seen to end as recorded
  EngineBefore before;
};

// Starts watching level `levelNumber`'s kept run behind a fade; false (and
// nothing changes) when it has none.
bool WatchKeptRun(int levelNumber);
// Asks that the next level scene of the run's level plays it. The level to
// play is made GameEngine's current one (what was there is kept in the
// request, put back when the watch ends).
void RequestWatch(WatchRequest request);
// For the --watch option: asks for level `levelNumber`'s kept run, played
// as it is and checked against its outcome at its end (headless: nobody
// sees it), or with `checkUnsure` checked unseen first when it is of
// another build; false when none is kept.
bool RequestKeptRunWatch(int levelNumber, bool checkUnsure);
// The request for level `levelNumber`, taken: nothing when none is pending.
std::optional<WatchRequest> TakeWatchRequest(int levelNumber);
// Whether the last watched run that came to its end ended as recorded
// (true before any did).
bool LastWatchEndedAsRecorded();
void NoteWatchEnded(bool asRecorded);
// Puts back what the game was at before the watch.
void RestoreEngine(const EngineBefore& before);

}  // namespace cf::replay

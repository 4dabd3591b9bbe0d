#pragma once
// The best run of each level, kept beside the saves as "replay-N.txt" (N
// the level number; ReplayFile.h gives the text). A file is replaced
// atomically, as the saves are; the two save files are not touched. A file
// that cannot be read whole, or holds another level's run, is removed with
// one log line ("Replays: …") and the level has no kept run.

#include <string>

#include "game/ReplayRun.h"

namespace cf::replay {

std::string keptRunPath(int levelNumber);
// The kept run of the level into `out`; false when there is none (or it was
// dropped).
bool loadKeptRun(int levelNumber, ReplayRun& out);
bool hasKeptRun(int levelNumber);
// Keeps `run`, a won level's, when it scores more than the kept run of its
// level, or as much while the kept one is of another build or content (the
// newer run is sure to replay), or when none is kept. True when written.
bool keepIfBest(const ReplayRun& run);
// Writes `run` in place of its level's kept run. False (one log line) when
// it could not be written.
bool writeKeptRun(const ReplayRun& run);
// Removes the level's kept run with one log line saying why.
void dropKeptRun(int levelNumber, const std::string& why);

}  // namespace cf::replay

#pragma once
// The two hooks by which a level scene takes part in replays: at set-up a
// watched level gets the player of its kept run (ReplayPlayer.h), any other
// the recorder of its attempt (ReplayRecorder.h); at the hand-over the one
// it has sees the outcome.

namespace cf {

class LevelScene;
struct LevelOutcome;

void AttachLevelReplay(LevelScene& level);
// False when the level must not go on to its result or failure screen: a
// watched run ends otherwise (ReplayPlayer::finish).
bool LevelReplayHandsOver(LevelScene& level, const LevelOutcome& outcome);
// True while the level plays a kept run.
bool IsWatchedLevel(const LevelScene& level);

}  // namespace cf

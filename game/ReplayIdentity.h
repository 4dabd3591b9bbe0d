#pragma once
// What must stay the same for a kept run to replay as it was played: the
// program and its physics library (their linker build ids: any change of
// code gives new ones), and the level's document with the sheets its shapes
// and platforms take their outlines from.

#include <cstdint>

#include "game/ReplayRun.h"

namespace cf::replay {

// This program's identity (worked out once, then kept).
std::uint64_t buildIdentity();
// Level `levelNumber`'s content as the game would load it now.
std::uint64_t contentIdentity(int levelNumber);
ReplayIdentity currentIdentity(int levelNumber);

}  // namespace cf::replay

#pragma once
// A level's committed solution, read as the plays a hint shows. Every level
// ships the script that proves it ("Solutions/N.script" below the resource
// root, built from content/solutions/N.script); its presses and releases are
// the fingers of a winning play, so the release of each play that drops a
// shape is where the hint puts that drop's ghost.

#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/math/Geometry.h"

namespace cf {

// One finger from press to release, in scene points (design points, y up:
// a script's own numbers).
struct SolutionPlay {
  Vec2 press;
  Vec2 release;
};

// The plays of a script in the order they end. The pointer and each
// numbered finger are followed apart (a tap is a press and a release at one
// point); keys, scrolls and a release without a press are not plays.
std::vector<SolutionPlay> SolutionPlays(const InputScript& script);

// "Solutions/" + N + ".script": level number N's solution below the resource root.
std::string SolutionPath(int levelNumber);

// Level number N's plays. False when the game ships no solution for it
// (silently: such a level offers no hint) or when the file cannot be read
// as a script (one "Hints: ..." line naming the file and the fault).
bool LoadSolutionPlays(int levelNumber, std::vector<SolutionPlay>& out);

}  // namespace cf

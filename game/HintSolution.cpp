/*
 * Turns a level's input script into press-and-release pairs. LoadSolutionPlays finds and parses
 * the file, and SolutionPlays runs through its events once, remembering the open press of each
 * finger until its release comes.
 */
#include "game/HintSolution.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace cf {

namespace {

using Kind = ScriptEvent::Kind;

// Which finger an event moves (-1: the pointer), and whether it presses or
// lets go; false for events that are neither.
bool fingerEvent(const ScriptEvent& e, int& finger, bool& press) {
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerUp:
      // Keeps the pointer's presses apart from those of finger 0 and up.
      finger = -1;
      press = e.kind == Kind::PointerDown;
      return true;
    case Kind::FingerDown:
    case Kind::FingerUp:
      finger = e.finger;
      press = e.kind == Kind::FingerDown;
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<SolutionPlay> SolutionPlays(const InputScript& script) {
  std::vector<SolutionPlay> plays;
  std::map<int, Vec2> pressed;  // by finger
  for (const ScriptEvent& e : script.events) {
    int finger = 0;
    bool press = false;
    if (!fingerEvent(e, finger, press)) continue;
    if (press) {
      // A second press of the same finger before a release replaces the first.
      pressed[finger] = e.point;
      continue;
    }
    auto down = pressed.find(finger);
    if (down == pressed.end()) continue;
    // Finger 1 pressed, pointer pressed and released, finger 1 released gives the pointer's play
    // first, then the finger's.
    plays.push_back({down->second, e.point});
    pressed.erase(down);
  }
  return plays;
}

std::string SolutionPath(int levelNumber) {
  return "Solutions/" + std::to_string(levelNumber) + ".script";
}

bool LoadSolutionPlays(int levelNumber, std::vector<SolutionPlay>& out) {
  // Emptied first, so a false answer leaves no plays of an earlier level behind.
  out.clear();
  FileUtils* files = FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(SolutionPath(levelNumber));
  if (!files->isFileExist(path)) return false;
  InputScript script;
  std::string error;
  if (!loadInputScript(path, script, &error)) {
    logFormat("Hints", "%s; the level offers no hint", error.c_str());
    return false;
  }
  out = SolutionPlays(script);
  return true;
}

}  // namespace cf

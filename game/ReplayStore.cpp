/*
 * Keeps one text file per level in the writable folder and decides when a new run replaces it.
 * loadKeptRun reads, parses and checks the level number, dropping a file that fails any of these.
 * hasKeptRun and keepIfBest go through it, so merely asking whether a run exists can remove a
 * file.
 */
#include "game/ReplayStore.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/data/FileIO.h"
#include "engine/data/FileUtils.h"
#include "game/ReplayFile.h"
#include "game/ReplayIdentity.h"
#include "game/SaveFile.h"

namespace cf::replay {

namespace {

constexpr const char* kModule = "Replays";

}  // namespace

std::string keptRunPath(int levelNumber) {
  return FileUtils::getInstance()->getWritablePath() + "replay-" + std::to_string(levelNumber) +
         ".txt";
}

bool loadKeptRun(int levelNumber, ReplayRun& out) {
  const std::string path = keptRunPath(levelNumber);
  savefile::removeLeftoverTemporaries(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::string text, error;
  if (!fileio::readWholeFile(path, text, kMaxFileBytes, &error)) {
    dropKeptRun(levelNumber, error);
    return false;
  }
  if (!parseRun(text, out, &error)) {
    dropKeptRun(levelNumber, error);
    return false;
  }
  // By now `out` is already filled with the other level's run, so callers must go by the result
  // and not by `out`.
  if (out.level != levelNumber) {
    dropKeptRun(levelNumber, "it holds a run of level " + std::to_string(out.level));
    return false;
  }
  return true;
}

bool hasKeptRun(int levelNumber) {
  ReplayRun run;
  return loadKeptRun(levelNumber, run);
}

bool keepIfBest(const ReplayRun& run) {
  ReplayRun kept;
  if (loadKeptRun(run.level, kept)) {
    const bool better = run.outcome.score > kept.outcome.score;
    // With 900 kept, a new 900 replaces it only if the kept identity is not the current one; 899
    // never does. A file dropped while loading counts as none, so any score is then written.
    const bool asGoodAndSure =
        run.outcome.score == kept.outcome.score && kept.identity != currentIdentity(run.level);
    if (!better && !asGoodAndSure) return false;
  }
  return writeKeptRun(run);
}

bool writeKeptRun(const ReplayRun& run) {
  const std::string path = keptRunPath(run.level);
  const std::string text = formatRun(run);
  std::string error;
  if (!fileio::writeFileAtomically(path, text.data(), text.size(), &error)) {
    logFormat(kModule, "the best run of level %d was not kept: %s", run.level, error.c_str());
    return false;
  }
  return true;
}

void dropKeptRun(int levelNumber, const std::string& why) {
  const std::string path = keptRunPath(levelNumber);
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing.
  std::filesystem::remove(path, ec);
  logFormat(kModule, "%s dropped: %s", path.c_str(), why.c_str());
}

}  // namespace cf::replay

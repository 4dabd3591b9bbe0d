/*
 * Hands a kept run from the caller that wants it watched to the level that plays it, through one
 * pending slot. WatchKeptRun and RequestKeptRunWatch load the run, capture the engine's state and
 * then call RequestWatch; TakeWatchRequest empties the slot. The capture must come first, because
 * RequestWatch overwrites the current level and zone that RestoreEngine later puts back.
 */
#include "game/ReplayWatch.h"

#include "game/GameEngine.h"
#include "game/LevelTuning.h"
#include "game/ReplayIdentity.h"
#include "game/ReplayStore.h"
#include "game/SceneRoutes.h"

namespace cf::replay {

namespace {

std::optional<WatchRequest>& pending() {
  static std::optional<WatchRequest> request;
  return request;
}

EngineBefore engineNow() {
  const GameEngine* e = GameEngine::GetInstance();
  return {e->currentZone, e->currentLevel, e->levelScore, e->levelStars, e->levelFailure};
}

std::optional<WatchRequest> keptRunRequest(int levelNumber) {
  WatchRequest request;
  if (!loadKeptRun(levelNumber, request.run)) return std::nullopt;
  request.sure = request.run.identity == currentIdentity(levelNumber);
  request.before = engineNow();
  return request;
}

bool& endedAsRecorded() {
  static bool asRecorded = true;
  return asRecorded;
}

}  // namespace

bool LastWatchEndedAsRecorded() {
  return endedAsRecorded();
}

void NoteWatchEnded(bool asRecorded) {
  endedAsRecorded() = asRecorded;
}

void RequestWatch(WatchRequest request) {
  GameEngine* engine = GameEngine::GetInstance();
  // Runs count levels from 1, the engine from 0: a run of level 12 sets currentLevel to 11.
  engine->currentLevel = request.run.level - 1;
  engine->currentZone = progress::zoneOfLevel(engine->currentLevel);
  pending() = std::move(request);
}

bool WatchKeptRun(int levelNumber) {
  std::optional<WatchRequest> request = keptRunRequest(levelNumber);
  if (!request) return false;
  request->checkFirst = !request->sure;
  // Stored before ReplaceWithLevel, which creates the level scene at once.
  RequestWatch(std::move(*request));
  ReplaceWithLevel(levelNumber, level::kSceneFade);
  return true;
}

bool RequestKeptRunWatch(int levelNumber, bool checkUnsure) {
  std::optional<WatchRequest> request = keptRunRequest(levelNumber);
  if (!request) return false;
  // Without checkUnsure a run of another build keeps sure false yet is not checked first.
  request->checkFirst = checkUnsure && !request->sure;
  RequestWatch(std::move(*request));
  return true;
}

std::optional<WatchRequest> TakeWatchRequest(int levelNumber) {
  std::optional<WatchRequest>& request = pending();
  // A request for another level stays pending.
  if (!request || request->run.level != levelNumber) return std::nullopt;
  std::optional<WatchRequest> taken = std::move(request);
  // Moving from an optional leaves it engaged, so without the reset a later call would take a
  // moved-from request.
  request.reset();
  return taken;
}

void RestoreEngine(const EngineBefore& before) {
  GameEngine* e = GameEngine::GetInstance();
  e->currentZone = before.currentZone;
  e->currentLevel = before.currentLevel;
  e->levelScore = before.levelScore;
  e->levelStars = before.levelStars;
  e->levelFailure = before.levelFailure;
}

}  // namespace cf::replay

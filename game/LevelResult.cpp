/*
 * Writes a finished level's result into the saved progress, and opens zones once enough stars are
 * won. RecordLevelResult first hands the score and stars to GameEngine, then changes the level's
 * record and the next level's, and saves both together. UnlockZoneWhenEarned works from the total
 * of stars won.
 */
#include "game/LevelResult.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/LevelData.h"
#include "game/ProgressTables.h"

namespace cf {

RecordedResult RecordLevelResult(const LevelOutcome& outcome) {
  GameEngine* engine = GameEngine::GetInstance();
  // Set before any check, so a lost level shows its figures too.
  engine->levelScore = outcome.score;
  engine->levelStars = outcome.stars;
  const int index = outcome.levelNumber - 1;
  RecordedResult recorded;
  if (!outcome.won || !progress::isLevelIndex(index)) return recorded;
  LevelData* data = LevelData::GetInstance();
  LevelRecord& level = data->levels[std::size_t(index)];
  // More stars than the level has would write a record no level can hold.
  const int offered = progress::maxStarsOfLevel(index);
  if (outcome.stars < 1 || outcome.stars > offered) return recorded;
  level.starsWon = std::max(level.starsWon, std::min(outcome.stars, level.maxStars));
  level.highScore = std::max(level.highScore, outcome.score);
  recorded.state =
      outcome.stars == offered ? progress::kLevelStateWonFully : progress::kLevelStateWonPartly;
  level.state = recorded.state;
  // The index is checked before the array is read, as the last level has no next one. Only a
  // locked level is changed, so one already played keeps its state.
  if (progress::isLevelIndex(index + 1) && data->levels[std::size_t(index + 1)].locked) {
    LevelRecord& next = data->levels[std::size_t(index + 1)];
    next.locked = false;
    next.state = progress::kLevelStateUnlocked;
  }
  recorded.saved = data->SaveData();
  if (!recorded.saved)
    Director::getInstance()->failRun("progress was not saved: " + data->saveFailure(), false);
  return recorded;
}

bool UnlockZoneWhenEarned(int zone) {
  GameEngine* engine = GameEngine::GetInstance();
  // The zone is checked before it indexes the threshold table. An open zone gives false, as
  // nothing opened now.
  if (!progress::isPlayableZone(zone) || !GameData::GetInstance()->isZoneLocked(zone)) return false;
  if (engine->GetTotalStarsWon() < progress::kZoneStarThreshold[std::size_t(zone)]) return false;
  engine->SetZoneUnlocked(zone);
  return true;
}

}  // namespace cf

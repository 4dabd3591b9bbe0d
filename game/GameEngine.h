#pragma once
// The level being played and the progress operations built on LevelData and
// GameData. Holds no saved state of its own: currentZone, currentLevel,
// levelScore and levelStars are overwritten by whoever starts or finishes a
// level.

#include <array>

#include "game/LevelFailure.h"
#include "game/ProgressTables.h"

namespace cf {

class GameEngine {
 public:
  static GameEngine* GetInstance();
  virtual ~GameEngine() = default;

  // Stars the whole game offers (sum of maxStars: 105).
  int GetTotalStars() const;
  // Stars won over all levels, summed afresh on each call.
  int GetTotalStarsWon() const;
  // Stars won in the 15 levels of a zone (0-3); 0 for other zones.
  int GetTotalZoneStarsWon(int zone) const;

  // Best values of currentLevel: each only grows; neither saves.
  void SetLevelHighScore(int score);
  void SetLevelStarsEarned(int stars);
  // Sets the lock of a zero-based level index, then saves "levelData.plist".
  void SetLevelLocked(int index, bool locked);
  // Sets the state of a level index (ProgressTables.h); does not save.
  void SetLevelState(int index, int state);
  // Unlocks the zone (saves "GameData.plist") and its first level (saves
  // "levelData.plist").
  void SetZoneUnlocked(int zone);

  int currentZone = 0;   // zone index shown or played, 0-3
  int currentLevel = 0;  // zero-based level index played, 0-59
  std::array<int, progress::kZoneCount> zoneMaxStars = progress::kZoneMaxStars;
  // Running score and stars of the level, written by the HUD and the
  // completion check; once it ends, what RecordLevelResult recorded
  // (LevelResult.h), which the result screen shows.
  int levelScore = 0;
  int levelStars = 0;
  // Why the last lost level was lost, for the failure screen.
  LevelFailure levelFailure = LevelFailure::None;
  // The last level won was won with a hint shown, for the result screen.
  bool levelHinted = false;

 private:
  GameEngine() = default;

  static GameEngine* m_sGameEngine;
};

}  // namespace cf

/*
 * Works on the level records held by LevelData and passes zone locks on to GameData. Single levels
 * are reached through recordAt(), which gives null for an index out of range, so the setters then
 * do nothing. Lock changes are saved at once; scores, stars and states stay in memory until
 * LevelData is saved.
 */
#include "game/GameEngine.h"

#include <algorithm>

#include "game/GameData.h"
#include "game/LevelData.h"

namespace cf {

namespace {

LevelRecord* recordAt(int index) {
  if (!progress::isLevelIndex(index)) return nullptr;
  return &LevelData::GetInstance()->levels[std::size_t(index)];
}

}  // namespace

GameEngine* GameEngine::m_sGameEngine = nullptr;

GameEngine* GameEngine::GetInstance() {
  if (!m_sGameEngine) m_sGameEngine = new GameEngine();
  return m_sGameEngine;
}

int GameEngine::GetTotalStars() const {
  int total = 0;
  for (const LevelRecord& r : LevelData::GetInstance()->levels) total += r.maxStars;
  return total;
}

int GameEngine::GetTotalStarsWon() const {
  int total = 0;
  for (const LevelRecord& r : LevelData::GetInstance()->levels) total += r.starsWon;
  return total;
}

int GameEngine::GetTotalZoneStarsWon(int zone) const {
  if (!progress::isPlayableZone(zone)) return 0;
  int total = 0;
  const int first = zone * progress::kLevelsPerZone;
  // With 15 levels per zone, zone 2 covers indices 30 to 44. The zone test above keeps them in
  // range, so the pointer needs no check.
  for (int i = first; i < first + progress::kLevelsPerZone; ++i) total += recordAt(i)->starsWon;
  return total;
}

void GameEngine::SetLevelHighScore(int score) {
  if (LevelRecord* r = recordAt(currentLevel); r && score > r->highScore) r->highScore = score;
}

void GameEngine::SetLevelStarsEarned(int stars) {
  LevelRecord* r = recordAt(currentLevel);
  if (!r) return;
  // A level awards at most its maxStars, however many the count found.
  stars = std::min(stars, r->maxStars);
  if (stars > r->starsWon) r->starsWon = stars;
}

void GameEngine::SetLevelLocked(int index, bool locked) {
  LevelRecord* r = recordAt(index);
  if (!r) return;
  r->locked = locked;
  LevelData::GetInstance()->SaveData();
}

void GameEngine::SetLevelState(int index, int state) {
  if (LevelRecord* r = recordAt(index)) r->state = state;
}

void GameEngine::SetZoneUnlocked(int zone) {
  GameData::GetInstance()->UnLockZone(zone);
  // Unlocking zone 2 also opens level 30. An invalid zone has by now been logged by UnLockZone()
  // and must not be turned into a level index.
  if (progress::isPlayableZone(zone)) SetLevelLocked(zone * progress::kLevelsPerZone, false);
}

}  // namespace cf

#include "game/GameData.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "game/SaveFile.h"

namespace cf {

namespace {

constexpr const char* kSoundKey = "Sound";

// Zone z is kept under the key "z + 1".
std::string zoneKey(int zone) {
  return std::to_string(zone + 1);
}

void readFlag(const ValueMap& map, const std::string& key, bool& field) {
  auto it = map.find(key);
  bool value = field;
  if (it != map.end() && savefile::readBoolean(it->second, value)) field = value;
}

}  // namespace

GameData* GameData::m_sGameData = nullptr;

GameData* GameData::GetInstance() {
  if (!m_sGameData) m_sGameData = new GameData();
  return m_sGameData;
}

GameData::GameData() {
  LoadData();
}

void GameData::ResetToDefaults() {
  soundOn = true;
  for (int z = 0; z < progress::kPlayableZoneCount; ++z) zoneLocked[std::size_t(z)] = z != 0;
}

ValueMap GameData::toFileMap() const {
  ValueMap map;
  map.emplace(kSoundKey, soundOn);
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    map.emplace(zoneKey(z), zoneLocked[std::size_t(z)]);
  return map;
}

void GameData::fromFileMap(const ValueMap& map) {
  readFlag(map, kSoundKey, soundOn);
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    readFlag(map, zoneKey(z), zoneLocked[std::size_t(z)]);
}

bool GameData::SaveData() {
  return savefile::save(savefile::pathFor(kFileName), toFileMap());
}

void GameData::LoadData() {
  ResetToDefaults();
  ValueMap contents;
  if (savefile::loadOrCreate(savefile::pathFor(kFileName), contents, [this] { SaveData(); }))
    fromFileMap(contents);
}

void GameData::UnLockZone(int zone) {
  if (progress::isPlayableZone(zone))
    zoneLocked[std::size_t(zone)] = false;
  else
    logFormat("Saves", "Invalid Zone ID");
  SaveData();
}

bool GameData::isZoneLocked(int zone) const {
  if (progress::isPlayableZone(zone)) return zoneLocked[std::size_t(zone)];
  logFormat("Saves", "Invalid Zone ID");
  return true;
}

}  // namespace cf

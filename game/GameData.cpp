/*
 * Turns the settings into a property-list map and back, leaving the file handling to savefile. The
 * first GetInstance call builds the one object, whose constructor loads at once. Loading sets
 * defaults and then lays the file's values over them; saving passes the current fields along with
 * what the last load kept aside.
 */
#include "game/GameData.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/SaveFile.h"

namespace cf {

namespace {

constexpr const char* kSoundKey = "Sound";

// Zone z is kept under the key "z + 1".
std::string zoneKey(int zone) {
  return std::to_string(zone + 1);
}

// False when the key is there but does not read as a flag.
bool readFlag(const ValueMap& map, const std::string& key, bool& field) {
  auto it = map.find(key);
  if (it == map.end()) return true;
  // Read into a copy, so a value that is no flag leaves the field at its default.
  bool value = field;
  if (!savefile::readBoolean(it->second, value)) return false;
  field = value;
  return true;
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
  // Entries kept from an earlier load must not leak into the next save.
  kept_ = {};
}

ValueMap GameData::toFileMap() const {
  ValueMap map;
  map.emplace(kSoundKey, soundOn);
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    map.emplace(zoneKey(z), zoneLocked[std::size_t(z)]);
  return map;
}

void GameData::fromFileMap(const ValueMap& map) {
  // Starts with the whole file; each known key is taken out as it is read, which leaves just the
  // unknown ones.
  kept_.others = map;
  std::vector<std::string> unread;
  auto read = [&](const std::string& key, bool& field) {
    kept_.others.erase(key);
    if (!readFlag(map, key, field)) unread.push_back(key);
  };
  read(kSoundKey, soundOn);
  for (int z = 0; z < progress::kPlayableZoneCount; ++z)
    read(zoneKey(z), zoneLocked[std::size_t(z)]);
  if (unread.empty()) return;
  // Taken after all reads, so an unread key appears here with its default, the value a later
  // change is measured against.
  const ValueMap asLoaded = toFileMap();
  for (const std::string& key : unread) kept_.keepUnread(key, map.at(key), asLoaded.at(key));
}

bool GameData::SaveData() {
  return savefile::save(savefile::pathFor(kFileName), toFileMap(), kept_);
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

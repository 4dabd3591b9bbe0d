#pragma once
// Game-wide settings, kept in "GameData.plist" in the writable folder: whether
// sound plays and which zones are still locked. Loaded once when the
// singleton is made; every save rewrites the file whole (atomically).
//
// File layout: a property-list dictionary with the booleans "Sound" (sound on)
// and "1" to "4" (zone 0 to 3 locked).

#include <array>

#include "engine/base/Value.h"
#include "game/ProgressTables.h"
#include "game/SaveFile.h"

namespace cf {

class GameData {
 public:
  static constexpr const char* kFileName = "GameData.plist";

  static GameData* GetInstance();
  virtual ~GameData() = default;

  // Same rules as LevelData: never creates the file; true when written.
  bool SaveData();
  // Defaults, then the file: missing → created with defaults; unparsable →
  // kept aside as "GameData.plist.broken-N" and replaced; a missing or
  // unreadable key keeps its default (an integer 0/1 reads as a flag); keys
  // it does not know, and unreadable ones until the game changes them, are
  // written back as they were by the next save (savefile::Kept).
  void LoadData();
  // Clears the zone's lock flag and saves. An index outside 0-3 logs
  // "Invalid Zone ID", changes nothing and still saves.
  void UnLockZone(int zone);
  // The zone's lock flag; an index outside 0-3 logs "Invalid Zone ID" and
  // answers true.
  bool isZoneLocked(int zone) const;

  ValueMap toFileMap() const;
  void fromFileMap(const ValueMap& map);

  // Music and effects are played (GameSound). The main menu's sound button
  // flips it and calls SaveData().
  bool soundOn = true;
  // Per zone index 0-3: still locked.
  std::array<bool, progress::kPlayableZoneCount> zoneLocked = {false, true, true, true};

 private:
  GameData();
  void ResetToDefaults();

  savefile::Kept kept_;

  static GameData* m_sGameData;
};

}  // namespace cf

#pragma once
// Saved progress of the 60 levels, kept in "levelData.plist" in the writable
// folder. Loaded once when the singleton is made; after that memory is the
// authority and every save rewrites the file whole (atomically).
//
// File layout: a property-list dictionary with one entry per level, "Level1"
// to "Level60", each an array of five items: level number (string, decimal),
// locked (boolean), state (string, decimal), high score (string, decimal),
// stars won (string, decimal). maxStars is not stored.

#include <array>

#include "engine/base/Value.h"
#include "game/LevelRecord.h"
#include "game/SaveFile.h"

namespace cf {

class LevelData {
 public:
  static constexpr const char* kFileName = "levelData.plist";

  static LevelData* GetInstance();
  virtual ~LevelData() = default;

  // Rewrites the file from memory, with the keys it does not know as they
  // were and the entries it could not read whole as the file had them until
  // the game changes them; before writing over one, the file is copied to
  // "levelData.plist.broken-N" (savefile::Kept).
  // Never creates it: a missing file logs "File does not exist" and nothing
  // is written. True when written; else saveFailure() says why.
  bool SaveData();
  const std::string& saveFailure() const { return saveFailure_; }
  // Resets every record to its defaults, then reads the file. A missing file
  // is created with the defaults; a file that does not parse is kept aside as
  // "levelData.plist.broken-N" (never replacing an earlier one) and replaced
  // with the defaults; a missing entry keeps that level's defaults. Each item is read by its
  // meaning (an integer 0/1 as a flag, a whole real as a number) and kept when readable; a short or
  // damaged entry loses only what cannot be read. Recomputes totalStarsWon.
  void LoadData();
  // Sets totalStarsWon to the sum of starsWon over all levels.
  void TotalStarsWon();
  // A copy of the record of a zero-based level index; an out-of-range index
  // logs "Invalid Level Index" and gives a locked record that awards nothing.
  LevelRecord GetLevelDetails(int index) const;

  // The file's contents for the records in memory, and back (for tests and
  // tools): fromFileMap keeps defaults for anything it cannot read, and
  // keeps the keys it does not know for the next save.
  ValueMap toFileMap() const;
  void fromFileMap(const ValueMap& map);

  // Zero-based level index order. Menus and the result screen read and write
  // the records directly.
  std::array<LevelRecord, progress::kLevelCount> levels;
  int totalStarsWon = 0;

 private:
  LevelData();
  void ResetToDefaults();

  savefile::Kept kept_;
  std::string saveFailure_;

  static LevelData* m_sLevelData;
};

}  // namespace cf

#pragma once
// What the game keeps about hints, in "hints.plist" beside the saves (the
// two save files keep their layout): per level, the failures in a row since
// its last win, which bring the hint after two, and the wins a hint helped.
//
// File layout: a property-list dictionary with one entry per level, "Level1"
// to "Level60", each a dictionary of two integers, "FailedInARow" and
// "WinsWithHint". Read and written like the saves (savefile): created empty
// when missing, a file that does not parse kept aside as
// "hints.plist.broken-N" with one log line, replaced atomically, keys it
// does not know written back as they were.

#include <array>

#include "engine/base/Value.h"
#include "game/ProgressTables.h"
#include "game/SaveFile.h"

namespace cf {

struct HintRecord {
  int failedInARow = 0;  // lost since the level was last won
  int winsWithHint = 0;  // won while a hint was shown
};

class HintRecords {
 public:
  static constexpr const char* kFileName = "hints.plist";
  // A level lost this often in a row shows its hint from the next start.
  static constexpr int kFailuresBeforeHint = 2;

  // The records of the save folder's file (all empty without one).
  static HintRecords Load();
  // Rewrites the file; false (with the saves' log line) when it cannot.
  bool Save();

  // A zero-based level index; out of range: a record nobody keeps.
  HintRecord& of(int levelIndex);
  // The level was lost: one more failure in a row.
  void LevelLost(int levelIndex);
  // The level was won: the row ends, and a shown hint counts.
  void LevelWon(int levelIndex, bool withHint);
  bool HintDue(int levelIndex) { return of(levelIndex).failedInARow >= kFailuresBeforeHint; }

  // The file's contents and back (for tests): fromFileMap keeps what it
  // cannot read, and the keys it does not know, for the next save.
  ValueMap toFileMap() const;
  void fromFileMap(const ValueMap& map);

 private:
  std::array<HintRecord, progress::kLevelCount> levels_{};
  HintRecord none_;
  savefile::Kept kept_;
};

}  // namespace cf

/*
 * Keeps the hint counts of the levels in memory and moves them to and from their file. Load fills
 * a fresh object through fromFileMap, LevelLost and LevelWon change the counts through of(), and
 * those changes reach the disk only when Save is called. What fromFileMap could not use waits in
 * kept_, which Save hands to savefile::save with the new map.
 */
#include "game/HintRecords.h"

#include <vector>

namespace cf {

namespace {

const char* const kFailedKey = "FailedInARow";
const char* const kWinsKey = "WinsWithHint";

std::string entryKey(int index) {
  return "Level" + std::to_string(index + 1);
}

// A count of the entry: a whole number from 0 up. False when it is missing
// or is not one (the field keeps its value).
bool readCount(const ValueMap& entry, const char* key, int& field) {
  auto it = entry.find(key);
  int value = 0;
  if (it == entry.end() || !savefile::readDecimal(it->second, value) || value < 0) return false;
  field = value;
  return true;
}

}  // namespace

HintRecords HintRecords::Load() {
  HintRecords records;
  ValueMap contents;
  // A new file is empty: every record starts at nothing.
  if (savefile::loadOrCreate(savefile::pathFor(kFileName), contents, [] {}))
    records.fromFileMap(contents);
  return records;
}

bool HintRecords::Save() {
  return savefile::save(savefile::pathFor(kFileName), toFileMap(), kept_);
}

HintRecord& HintRecords::of(int levelIndex) {
  if (!progress::isLevelIndex(levelIndex)) {
    // Cleared at each such call, so counts written for one bad index do not show up at the next.
    none_ = {};
    return none_;
  }
  return levels_[std::size_t(levelIndex)];
}

void HintRecords::LevelLost(int levelIndex) {
  ++of(levelIndex).failedInARow;
}

void HintRecords::LevelWon(int levelIndex, bool withHint) {
  HintRecord& r = of(levelIndex);
  r.failedInARow = 0;
  if (withHint) ++r.winsWithHint;
}

ValueMap HintRecords::toFileMap() const {
  ValueMap map;
  for (int i = 0; i < progress::kLevelCount; ++i) {
    const HintRecord& r = levels_[std::size_t(i)];
    ValueMap entry;
    entry[kFailedKey] = r.failedInARow;
    entry[kWinsKey] = r.winsWithHint;
    map.emplace(entryKey(i), std::move(entry));
  }
  return map;
}

void HintRecords::fromFileMap(const ValueMap& map) {
  kept_ = {};
  kept_.others = map;
  std::vector<int> unread;
  for (int i = 0; i < progress::kLevelCount; ++i) {
    auto it = map.find(entryKey(i));
    // A level without an entry keeps the counts it has, which are zero during Load.
    if (it == map.end()) continue;
    kept_.others.erase(it->first);
    HintRecord& r = levels_[std::size_t(i)];
    bool whole = it->second.getType() == Value::Type::MAP;
    if (whole) {
      const ValueMap& entry = it->second.asValueMap();
      whole = readCount(entry, kFailedKey, r.failedInARow);
      // readCount stands before && so that the wins are read even when the failures could not be.
      whole = readCount(entry, kWinsKey, r.winsWithHint) && whole;
    }
    if (!whole) unread.push_back(i);
  }
  if (unread.empty()) return;
  // Taken after the loop, so it holds the counts that could be read and the previous values of the
  // others.
  const ValueMap asLoaded = toFileMap();
  for (int i : unread) {
    const std::string key = entryKey(i);
    kept_.keepUnread(key, map.at(key), asLoaded.at(key));
  }
}

}  // namespace cf

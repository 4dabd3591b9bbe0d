/*
 * Keeps the level records in memory and turns them into a property-list map and back. Making the
 * singleton loads the file: the records go to their defaults first, then each entry that reads
 * well overwrites its fields. Whatever the file held that could not be taken goes into kept_,
 * which every save hands back to the save-file code together with the current records. The star
 * total is a separate sum that does not follow a record changed directly until TotalStarsWon runs.
 */
#include "game/LevelData.h"

#include <SDL.h>

#include <vector>

#include "engine/base/Log.h"
#include "game/SaveFile.h"
#include "game/Utility.h"

namespace cf {

namespace {

// Item positions within a "LevelN" entry.
enum Item { kNumber = 0, kLocked, kState, kHighScore, kStarsWon, kItemCount };

std::string entryKey(int index) {
  return "Level" + std::to_string(index + 1);
}

bool isValidState(int state) {
  return state >= progress::kLevelStateNeverReached && state <= progress::kLevelStateWonFully;
}

// Each item is taken only when it reads by its meaning and makes sense for
// the level; anything else keeps that field's default. False when an item
// of the layout is missing or could not be taken.
bool readEntry(const ValueVector& items, LevelRecord& r) {
  const auto item = [&](Item i) -> const Value* {
    return std::size_t(i) < items.size() ? &items[std::size_t(i)] : nullptr;
  };
  // An entry with more than five items still counts as whole, and the stored level number is not
  // checked at all.
  bool whole = items.size() >= kItemCount;
  bool locked = r.locked;
  if (const Value* v = item(kLocked); v && savefile::readBoolean(*v, locked))
    r.locked = locked;
  else
    whole = false;
  auto readNumber = [&](Item i, int& field, auto&& valid) {
    int value = 0;
    if (const Value* v = item(i); v && savefile::readDecimal(*v, value) && valid(value))
      field = value;
    else
      whole = false;
  };
  readNumber(kState, r.state, isValidState);
  readNumber(kHighScore, r.highScore, [](int v) { return v >= 0; });
  // The upper bound comes from the record itself, so the defaults must be in place before an entry
  // is read.
  readNumber(kStarsWon, r.starsWon, [&](int v) { return v >= 0 && v <= r.maxStars; });
  return whole;
}

}  // namespace

LevelData* LevelData::m_sLevelData = nullptr;

LevelData* LevelData::GetInstance() {
  if (!m_sLevelData) m_sLevelData = new LevelData();
  return m_sLevelData;
}

LevelData::LevelData() {
  LoadData();
}

void LevelData::ResetToDefaults() {
  for (int i = 0; i < progress::kLevelCount; ++i)
    levels[std::size_t(i)] = LevelRecord::defaultsFor(i);
  totalStarsWon = 0;
  // Drops what an earlier load kept, so that it cannot reach the next save.
  kept_ = {};
}

ValueMap LevelData::toFileMap() const {
  const Utility* u = Utility::GetInstance();
  ValueMap map;
  for (int i = 0; i < progress::kLevelCount; ++i) {
    const LevelRecord& r = levels[std::size_t(i)];
    ValueVector items(kItemCount);
    items[kNumber] = u->stringFromInt(r.levelNumber);
    items[kLocked] = r.locked;
    items[kState] = u->stringFromInt(r.state);
    items[kHighScore] = u->stringFromInt(r.highScore);
    items[kStarsWon] = u->stringFromInt(r.starsWon);
    map.emplace(entryKey(i), std::move(items));
  }
  return map;
}

void LevelData::fromFileMap(const ValueMap& map) {
  // Starts as the whole file; each level's own entry is taken out below, which leaves just the
  // unknown keys.
  kept_.others = map;
  std::vector<int> unread;
  for (int i = 0; i < progress::kLevelCount; ++i) {
    auto it = map.find(entryKey(i));
    if (it == map.end()) continue;
    kept_.others.erase(it->first);
    // Level number and maxStars follow from the index, whatever the file says.
    if (it->second.getType() != Value::Type::VECTOR ||
        !readEntry(it->second.asValueVector(), levels[std::size_t(i)]))
      unread.push_back(i);
  }
  if (unread.empty()) return;
  // Taken once all entries are read, so it shows each damaged entry as memory would write it now;
  // set beside the file's own entry, it lets a later save tell whether the game has changed that
  // level.
  const ValueMap asLoaded = toFileMap();
  for (int i : unread) {
    const std::string key = entryKey(i);
    kept_.keepUnread(key, map.at(key), asLoaded.at(key));
  }
}

bool LevelData::SaveData() {
  saveFailure_.clear();
  return savefile::save(savefile::pathFor(kFileName), toFileMap(), kept_, &saveFailure_);
}

void LevelData::LoadData() {
  ResetToDefaults();
  const std::string path = savefile::pathFor(kFileName);
  ValueMap contents;
  // The callback saves the records as they stand, which is why the reset comes first. When nothing
  // is loaded, the defaults and a total of zero remain.
  if (savefile::loadOrCreate(path, contents, [this] { SaveData(); })) {
    fromFileMap(contents);
    TotalStarsWon();
    logFormat("Saves", "see the plist file at %s", path.c_str());
  }
}

void LevelData::TotalStarsWon() {
  totalStarsWon = 0;
  for (const LevelRecord& r : levels) totalStarsWon += r.starsWon;
}

LevelRecord LevelData::GetLevelDetails(int index) const {
  if (progress::isLevelIndex(index)) return levels[std::size_t(index)];
  logFormat("Saves", "Invalid Level Index %d", index);
  LevelRecord none;
  none.levelNumber = index + 1;
  none.locked = true;
  none.maxStars = 0;
  return none;
}

}  // namespace cf

#pragma once
// What LevelData and GameData share about their save files: where they are,
// how a file is loaded (created on first start, kept aside when it does not
// parse) and saved (never created by a save, replaced atomically, nothing
// of the old file lost), and how the layout's items are read.

#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace cf::savefile {

// The writable folder followed by the file name.
std::string pathFor(const char* fileName);

// What a loaded file held beyond what the game reads from it, so that a
// rewrite loses nothing: keys the layout does not have (entries past
// Level60, a note somebody added) are written back as they were, and so is
// an entry of the layout that could not be read whole, for as long as the
// game leaves it as it loaded it. An entry the game changes since is
// written anew, after the file as it is is copied aside.
struct Kept {
  ValueMap others;
  ValueMap unread;          // such entries as the file held them
  ValueMap unreadAsLoaded;  // what the game would have written for them just after loading
  // Notes `key` as not read whole: `raw` from the file, `asLoaded` from the
  // game's own layout right after loading.
  void keepUnread(const std::string& key, const Value& raw, const Value& asLoaded) {
    unread[key] = raw;
    unreadAsLoaded[key] = asLoaded;
  }
};

// Reads the file at `path` into `out` and returns true. When there is no
// file, or it exists but does not parse or holds text that is not clean
// UTF-8 (invalid sequences, control bytes), it is renamed aside to
// "<path>.broken-N" with one log line, an empty file is written and
// `saveDefaults` called so that later saves find it; returns false.
bool loadOrCreate(const std::string& path, ValueMap& out,
                  const std::function<void()>& saveDefaults);

// Replaces the file with `contents` and what `kept` holds (see Kept). Never
// creates it: nothing is written when there is no file (or a folder is
// there). When an entry that could not be read is about to be written over,
// the file as it is now is first kept as "<path>.broken-N" (no copy, no
// write), and the entry no longer counts as unread. Logs "see the plist file
// at <path>" on success, else one line with the reason, which `why` also
// gets. True when written.
bool save(const std::string& path, const ValueMap& contents, Kept& kept,
          std::string* why = nullptr);

// A write cut short (power cut, kill) leaves its temporary file beside the
// file at `path`: never committed, so it goes.
void removeLeftoverTemporaries(const std::string& path);

// A whole decimal integer: a string item read with std::from_chars (no sign
// but '-', no blanks, nothing after the digits), an integer item, or a real
// item with a whole value in int's range.
bool readDecimal(const Value& item, int& out);
// A boolean item, an integer item 0 or 1, or a string item
// "true"/"false"/"YES"/"NO"/"1"/"0".
bool readBoolean(const Value& item, bool& out);

// Text a save may hold: valid UTF-8 without control bytes but tab, line feed
// and carriage return.
bool isCleanText(std::string_view text);

}  // namespace cf::savefile

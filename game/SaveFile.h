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
// Level60, a note somebody added) are written back as they were, and a file
// with an entry that could not be read is copied aside before the first
// rewrite goes over it.
struct Kept {
  ValueMap others;
  bool unreadable = false;
};

// Reads the file at `path` into `out` and returns true. When there is no
// file, or it exists but does not parse or holds text that is not clean
// UTF-8 (invalid sequences, control bytes), it is renamed aside to
// "<path>.broken-N" with one log line, an empty file is written and
// `saveDefaults` called so that later saves find it; returns false.
bool loadOrCreate(const std::string& path, ValueMap& out,
                  const std::function<void()>& saveDefaults);

// Replaces the file with `contents` and `kept.others`. Never creates it:
// nothing is written when there is no file (or a folder is there). When
// `kept.unreadable`, the file as it is now is first kept as
// "<path>.broken-N" (and the flag cleared); no copy, no write. Logs "see the
// plist file at <path>" on success, else one line with the reason, which
// `why` also gets. True when written.
bool save(const std::string& path, const ValueMap& contents, Kept& kept,
          std::string* why = nullptr);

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

#pragma once
// What LevelData and GameData share about their save files: where they are,
// how a file is loaded (created on first start, kept aside when it does not
// parse) and saved (never created by a save, replaced atomically), and how
// the layout's items are read.

#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace cf::savefile {

// The writable folder followed by the file name.
std::string pathFor(const char* fileName);

// Reads the file at `path` into `out` and returns true. When there is no
// file, or it exists but does not parse (it is then renamed aside to
// "<path>.broken-N" with one log line), an empty file is written and
// `saveDefaults` called so that later saves find it; returns false.
bool loadOrCreate(const std::string& path, ValueMap& out,
                  const std::function<void()>& saveDefaults);

// Replaces the file with `contents`. Logs "File does not exist" and writes
// nothing when there is no file; logs "see the plist file at <path>" or
// "write plist file failed". True when written.
bool save(const std::string& path, const ValueMap& contents);

// A whole decimal integer: a string item read with std::from_chars (no sign
// but '-', no blanks, nothing after the digits), or an integer item.
bool readDecimal(const Value& item, int& out);
// A boolean item, or a string item "true"/"false"/"YES"/"NO"/"1"/"0".
bool readBoolean(const Value& item, bool& out);

}  // namespace cf::savefile

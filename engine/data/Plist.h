#pragma once
// XML property lists (the Apple plist 1.0 form) read into and written from the
// engine's containers. Readers never throw and never recurse without bound:
// hostile or broken input gives nullptr / false and one line in *error naming
// the file (or "<string>") and the reason.

#include <string>
#include <string_view>

#include "engine/base/Collections.h"
#include "engine/base/Value.h"

namespace cf::plist {

// Deepest container nesting a reader accepts (root dictionary is depth 1).
inline constexpr int kMaxDepth = 512;
// Largest file a reader accepts, in bytes.
inline constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

// Root dictionary with every leaf held as a RefString carrying the element
// text as written (<true/> and <false/> become "true" and "false"; <data> and
// <date> keep their text). Returned autoreleased; nullptr on failure.
RefDictionary* readDictionaryFromString(std::string_view xml, std::string* error = nullptr);
RefDictionary* readDictionaryFromFile(const std::string& fullPath, std::string* error = nullptr);

// Typed reading: real → double, integer → int, true/false → bool, string,
// date and data → string, array → ValueVector, dict → ValueMap. On failure
// `out` is left empty.
bool readValueMapFromString(std::string_view xml, ValueMap& out, std::string* error = nullptr);
bool readValueMapFromFile(const std::string& fullPath, ValueMap& out, std::string* error = nullptr);

// Pretty-printed XML with the Apple header. RefString leaves are written as
// <string>; nested RefDictionary and RefArray are written as dict and array.
// Other Ref types are skipped.
std::string writeDictionaryToString(const RefDictionary* dict);
// Atomic replace of `path` (temp file in the same folder, fsync, rename).
bool writeDictionaryToFile(const RefDictionary* dict, const std::string& path,
                           std::string* error = nullptr);

// Typed writing; dictionary keys are sorted so the output is stable; reals are
// written with enough digits to read back the same float or double.
std::string writeValueMapToString(const ValueMap& map);
bool writeValueMapToFile(const ValueMap& map, const std::string& path,
                         std::string* error = nullptr);

}  // namespace cf::plist

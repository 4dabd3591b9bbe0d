#pragma once
// How error lines show text that came from outside (a document, a script, the
// command line): never longer than a line is worth, never raw bytes that
// would drive the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace cf {

// Characters of input an error line repeats before cutting it off.
inline constexpr std::size_t kInputExcerptChars = 80;
// Characters of a whole message built around input (a warning quoting several
// names from a document), and of a file path, before they are cut off.
inline constexpr std::size_t kExcerptMessageChars = 400;
inline constexpr std::size_t kExcerptPathChars = 4096;

// `text` made safe to print inside an error line: at most `maxChars`
// characters (code points) followed by "…" when it was longer; control bytes
// and bytes that are not valid UTF-8 written as \n, \t, \r or \xNN, and a
// backslash as \\, so the line stays one line and says what the bytes were.
std::string inputExcerpt(std::string_view text, std::size_t maxChars = kInputExcerptChars);

}  // namespace cf

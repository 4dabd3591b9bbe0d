#pragma once
// The game's one log. Every diagnostic line of the engine, the runtime, the
// game and its tools goes through here as "Module: text" ("Audio: …",
// "Level: …", "Scene: …") on standard error, one write per line, so that
// standard output carries only what a caller parses: a level's outcome line,
// a tool's report.
//
// A sink takes the lines instead of standard error while it is installed:
// the tests read them, and the content check fails a document on any line
// its load logs. Main thread only, like everything that logs.

#include <string>
#include <string_view>

namespace cf {

// One line: `text` without its leading and trailing line breaks (the
// documented runtime messages begin with one); inner ones become spaces.
void logLine(std::string_view module, std::string_view text);
// The same, printf-style.
void logFormat(std::string_view module, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

struct LogSink {
  void (*write)(void* data, std::string_view module, std::string_view text) = nullptr;
  void* data = nullptr;
};
// Installs `sink` (an empty one restores standard error) and returns the one
// it replaces, for the caller to put back.
LogSink setLogSink(LogSink sink);

// "Module: text", as a line reads on standard error (without the newline).
std::string logText(std::string_view module, std::string_view text);

}  // namespace cf

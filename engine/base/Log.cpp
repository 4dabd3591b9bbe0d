/*
 * Formats a diagnostic into one line and hands it either to the installed sink or to standard
 * error. The printf-style entry expands its arguments first and then goes through the same path as
 * plain text.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace cf {

namespace {

LogSink gSink;

std::string_view trimBreaks(std::string_view text) {
  while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string logText(std::string_view module, std::string_view text) {
  std::string line;
  line.reserve(module.size() + 2 + text.size());
  line.append(module).append(": ");
  // Each break character becomes its own space, so an inner "\r\n" leaves two.
  for (char c : trimBreaks(text)) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
  return line;
}

void logLine(std::string_view module, std::string_view text) {
  if (gSink.write) {
    const std::string line = logText(module, text);
    // Skips the "Module: " prefix, 7 characters for "Audio"; the view points into the local line
    // and dies with this call.
    gSink.write(gSink.data, module, std::string_view(line).substr(module.size() + 2));
    return;
  }
  std::string line = logText(module, text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void logFormat(std::string_view module, const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return;
  }
  // n excludes the terminator: 511 characters still fit, 512 take the heap path.
  if (std::size_t(n) < sizeof small) {
    va_end(again);
    logLine(module, std::string_view(small, std::size_t(n)));
    return;
  }
  std::vector<char> big(std::size_t(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  logLine(module, std::string_view(big.data(), std::size_t(n)));
}

LogSink setLogSink(LogSink sink) {
  LogSink old = gSink;
  gSink = sink;
  return old;
}

}  // namespace cf

#pragma once
// Test support: the game's log lines (engine/base/Log.h), collected for one
// scope, and the priorities that let SDL's own log lines through.

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace cf::test {

// Collects the log's lines, as "Module: text", while alive; lines SDL itself
// logs are kept too.
class LogCapture {
 public:
  LogCapture() : previous_(setLogSink({&LogCapture::take, this})) {
    SDL_LogGetOutputFunction(&oldFn_, &oldData_);
    SDL_LogSetOutputFunction(
        [](void* self, int, SDL_LogPriority, const char* msg) {
          static_cast<LogCapture*>(self)->lines.push_back(msg);
        },
        this);
  }
  ~LogCapture() {
    SDL_LogSetOutputFunction(oldFn_, oldData_);
    setLogSink(previous_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines containing `text`.
  std::size_t count(const std::string& text) const {
    return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  // Every line so far, each ended by a newline.
  std::string text() const {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }
  std::vector<std::string> lines;

 private:
  static void take(void* self, std::string_view module, std::string_view text) {
    static_cast<LogCapture*>(self)->lines.push_back(logText(module, text));
  }
  LogSink previous_;
  SDL_LogOutputFunction oldFn_ = nullptr;
  void* oldData_ = nullptr;
};

// Runs `f` and returns the log lines it wrote (LogCapture::text).
template <class F>
std::string captureLog(F&& f) {
  LogCapture log;
  f();
  return log.text();
}

// SDL's log priorities at `priority` for every category for one scope, then
// back at SDL's defaults (no test program sets others).
class ScopedLogPriority {
 public:
  explicit ScopedLogPriority(SDL_LogPriority priority) { SDL_LogSetAllPriority(priority); }
  ~ScopedLogPriority() { SDL_LogResetPriorities(); }
  ScopedLogPriority(const ScopedLogPriority&) = delete;
  ScopedLogPriority& operator=(const ScopedLogPriority&) = delete;
};

}  // namespace cf::test

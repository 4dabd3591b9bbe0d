#pragma once
// Test support: the engine's log lines, collected for one scope, and the
// priorities that let them through.

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cf::test {

// Collects SDL_Log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    SDL_LogGetOutputFunction(&oldFn_, &oldData_);
    SDL_LogSetOutputFunction(
        [](void* self, int, SDL_LogPriority, const char* msg) {
          static_cast<LogCapture*>(self)->lines.push_back(msg);
        },
        this);
  }
  ~LogCapture() { SDL_LogSetOutputFunction(oldFn_, oldData_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines containing `text`.
  std::size_t count(const std::string& text) const {
    return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  std::vector<std::string> lines;

 private:
  SDL_LogOutputFunction oldFn_ = nullptr;
  void* oldData_ = nullptr;
};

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

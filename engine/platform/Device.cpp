#include "engine/platform/Device.h"

#include <SDL.h>

#include <chrono>
#include <random>

#include "engine/base/Log.h"

namespace cf {

namespace {

struct RandomSource {
  std::mt19937 engine;
  bool seeded = false;
  std::mt19937& get() {
    if (!seeded) {
      // Unpinned runs differ from one start to the next.
      auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
      std::seed_seq seq{uint32_t(now), uint32_t(uint64_t(now) >> 32)};
      engine.seed(seq);
      seeded = true;
    }
    return engine;
  }
};

RandomSource& source() {
  static RandomSource s;
  return s;
}

struct UrlOpener {
  bool logOnly = false;
  std::string last;
};

UrlOpener& opener() {
  static UrlOpener o;
  return o;
}

}  // namespace

bool openURL(const std::string& url) {
  if (url.empty()) return false;
  opener().last = url;
  if (opener().logOnly) {
    logFormat("Device", "open %s", url.c_str());
    return true;
  }
  return SDL_OpenURL(url.c_str()) == 0;
}

void setOpenURLLogOnly(bool logOnly) {
  opener().logOnly = logOnly;
}

const std::string& lastOpenedURL() {
  return opener().last;
}

void setRandomSeed(uint64_t seed) {
  std::seed_seq seq{uint32_t(seed), uint32_t(seed >> 32)};
  source().engine.seed(seq);
  source().seeded = true;
}

uint32_t randomUInt32() {
  return uint32_t(source().get()());
}

float randomUniform() {
  // 24 random bits give every float step in [0, 1) and never reach 1.
  return float(randomUInt32() >> 8) * (1.0f / 16777216.0f);
}

int randomInt(int lo, int hi) {
  if (hi <= lo) return lo;
  // Rejection sampling keeps the draw unbiased and independent of the
  // standard library's distribution algorithms, so a seed replays the same
  // numbers everywhere.
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  uint64_t r;
  do {
    r = randomUInt32();
  } while (r >= limit);
  return int(int64_t(lo) + int64_t(r % span));
}

}  // namespace cf

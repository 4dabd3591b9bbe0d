// The level progress loader on any file: loading never fails hard, and what
// it then saves loads back as the same progress (a rewrite loses nothing).

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "engine/data/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/LevelData.h"

// Every save syncs its file and folder to the disk, which holds a fuzzer to
// a few dozen inputs a second; whether a save survives a crash is the kill
// test's business, so here a sync returns at once.
extern "C" int fsync(int) {
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  const std::string dir = fuzz::freshFolder("saves");
  FileUtils::getInstance()->setWritablePath(dir);
  fuzz::writeFile(dir + LevelData::kFileName,
                  std::string_view(reinterpret_cast<const char*>(data), size));
  LevelData* levels = LevelData::GetInstance();
  levels->LoadData();
  const auto loaded = levels->levels;
  fuzz::require(levels->SaveData(), "the save it loaded (or made) can be rewritten");
  levels->LoadData();
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    const LevelRecord& a = loaded[i];
    const LevelRecord& b = levels->levels[i];
    fuzz::require(a.locked == b.locked && a.state == b.state && a.highScore == b.highScore &&
                      a.starsWon == b.starsWon,
                  "a rewritten save loads as the same progress");
  }
  return 0;
}

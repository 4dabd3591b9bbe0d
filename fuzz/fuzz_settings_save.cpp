// The settings loader on any file: loading never fails hard, and what it
// then saves loads back as the same settings.

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "engine/data/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameData.h"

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
  fuzz::writeFile(dir + GameData::kFileName,
                  std::string_view(reinterpret_cast<const char*>(data), size));
  GameData* settings = GameData::GetInstance();
  settings->LoadData();
  const bool sound = settings->soundOn;
  const auto zones = settings->zoneLocked;
  fuzz::require(settings->SaveData(), "the settings it loaded (or made) can be rewritten");
  settings->LoadData();
  fuzz::require(settings->soundOn == sound && settings->zoneLocked == zones,
                "rewritten settings load as the same settings");
  return 0;
}

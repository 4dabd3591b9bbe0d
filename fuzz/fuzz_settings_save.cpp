// The settings loader on any file: loading never fails hard, and what it
// then saves loads back as the same settings.

#include "fuzz/SaveFuzzing.h"
#include "game/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  fuzz::placeSave(GameData::kFileName, data, size);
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

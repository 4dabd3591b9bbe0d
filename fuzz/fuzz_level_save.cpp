// The level progress loader on any file: loading never fails hard, and what
// it then saves loads back as the same progress (a rewrite loses nothing).

#include "fuzz/SaveFuzzing.h"
#include "game/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  fuzz::placeSave(LevelData::kFileName, data, size);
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

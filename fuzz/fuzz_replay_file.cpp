// The kept-run reader on any bytes: a run it takes is within the bounds of
// a kept run, and written out again it reads back the same (a run the game
// rewrites, as when a run of another build is kept as this build's, must
// not change on the way); a refused one is one line.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReplayRun run;
  std::string error;
  if (!replay::parseRun(text, run, &error)) {
    fuzz::require(!error.empty() && error.find('\n') == std::string::npos,
                  "a refused run is one line");
    return 0;
  }
  fuzz::require(run.level >= 1 && run.level <= 60, "a level of the game");
  fuzz::require(run.events.size() <= replay::kMaxEvents, "events within the bound");
  std::uint32_t last = 0;
  for (const ReplayEvent& e : run.events) {
    fuzz::require(e.frame >= last && e.frame <= replay::kMaxFrames, "frames in order");
    last = e.frame;
  }
  const std::string again = replay::formatRun(run);
  fuzz::require(again.size() <= replay::kMaxFileBytes, "a kept run is written within the bound");
  ReplayRun back;
  fuzz::require(replay::parseRun(again, back, &error), "what is written reads");
  fuzz::require(back == run, "and reads back the same");
  return 0;
}

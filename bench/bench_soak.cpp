// Soak: level 1's committed solution replayed again and again in one
// process, through the level, its result screen and the save, the way the
// game plays it. What is measured is resident memory after the last pass
// beside after the first (growth_pct): a leak or an ever-growing cache shows
// as growth. The bar is 2 % over 3,000 passes:
//
//   CF_SOAK_PASSES=3000 build/bench/cf_bench --benchmark_filter=Soak
//
// A routine bench run makes kDefaultPasses (about 2 s; all 3,000 take about
// 20 s).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/core/InputScript.h"
#include "engine/core/InputScriptPlayer.h"
#include "engine/core/RunLimits.h"
#include "engine/data/FileUtils.h"
#include "engine/input/InputSystem.h"
#include "game/GameEngine.h"
#include "game/GameUserProperties.h"
#include "game/LevelData.h"
#include "game/LevelScene.h"
#include "screens/FrontEndRoutes.h"
#include "screens/ResultScene.h"

namespace {

constexpr long kDefaultPasses = 300;
constexpr double kFrame = 1.0 / 60.0;
// After the script's last event: the countdown, the time bonus and the
// result screen with its save.
constexpr double kTailSeconds = 11.0;

long passesWanted() {
  const char* env = std::getenv("CF_SOAK_PASSES");
  const long n = env ? std::strtol(env, nullptr, 10) : 0;
  return n > 0 ? n : kDefaultPasses;
}

long residentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One play of the level from its document to the result screen; false when
// the level was not won or its result screen not reached.
bool playOnce(const cf::InputScript& script) {
  using namespace cf;
  GameEngine* engine = GameEngine::GetInstance();
  engine->currentLevel = 0;
  engine->currentZone = 0;
  engine->levelScore = 0;
  engine->levelStars = 0;
  bool won = false;
  LevelScene::setOutcomeObserver([&](const LevelOutcome& o) { won = o.won; });
  {
    RefPtr<LevelScene> level = LevelScene::createScene("Publish/1.lhplist");
    if (!level) return false;
    Director::getInstance()->runWithScene(level.get());
  }
  // Nobody sees these frames: visited, not rasterised, as a headless run does.
  Director::getInstance()->setRasterizing(false);
  InputScriptPlayer player(script);
  const long frames = long((script.endTime() + kTailSeconds) / kFrame);
  for (long i = 0; i < frames; ++i) {
    while (player.pushDueEvents(double(i) * kFrame, runlimits::kScriptEventsPerBatch)) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) InputSystem::handleSDLEvent(e);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) InputSystem::handleSDLEvent(e);
    Director::getInstance()->mainLoop(float(kFrame));
  }
  const bool reachedResult =
      dynamic_cast<ResultScene*>(Director::getInstance()->getRunningScene()) != nullptr;
  LevelScene::setOutcomeObserver(nullptr);
  Director::getInstance()->reset();
  AutoreleasePool::getInstance()->clear();
  return won && reachedResult;
}

void BM_SoakLevelReplay(benchmark::State& state) {
  using namespace cf;
  setLogSink({[](void*, std::string_view, std::string_view) {}, nullptr});  // a line per save
  if (!initHeadlessDirector(568, 320)) return state.SkipWithError("no headless frame");
  FileUtils::getInstance()->setResourceRoot(CF_TEST_RESOURCES);
  // Saves in memory where there is such a folder: a pass saves twice, and
  // waiting for the disk says nothing about memory.
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  const std::string saves = (base / ("cf-soak-" + std::to_string(getpid()))).string() + "/";
  std::filesystem::create_directories(saves);
  FileUtils::getInstance()->setWritablePath(saves);
  LevelData::GetInstance()->LoadData();
  installFrontEndRoutes();
  RegisterGameUserProperties();
  InputScript script;
  std::string error;
  if (!loadInputScript(CF_SOURCE_DIR "/content/solutions/1.script", script, &error))
    return state.SkipWithError(error.c_str());

  const long passes = passesWanted();
  long first = 0, last = 0, peak = 0;
  for (auto _ : state) {
    for (long pass = 0; pass < passes; ++pass) {
      if (!initHeadlessDirector(568, 320) || !playOnce(script))
        return state.SkipWithError("the solution did not win the level");
      last = residentKb();
      if (pass == 0) first = last;
      peak = std::max(peak, last);
    }
  }
  std::filesystem::remove_all(saves);
  FileUtils::getInstance()->setWritablePath("");
  state.counters["passes"] = double(passes);
  state.counters["rss_first_kb"] = double(first);
  state.counters["rss_last_kb"] = double(last);
  state.counters["rss_peak_kb"] = double(peak);
  state.counters["growth_pct"] = first > 0 ? 100.0 * double(last - first) / double(first) : 0;
  if (first > 0 && double(last) > double(first) * 1.02)
    state.SkipWithError("resident memory grew more than 2 % over the first pass");
}
BENCHMARK(BM_SoakLevelReplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// The cost of one solver try: a level played in-process through the real
// level scene for a whole clock (the win found for level 2, its last drop
// held back to 50 s, so the try ends a minute in), beside the bare Box2D
// stepping inside that same try (the world's own step time, summed over
// every sub-step). Counters: "x_realtime" is game seconds per wall second
// of the whole try, goal at least 500 on one core; "ratio" is the whole try
// over its Box2D steps: what the scene, the loading and the frame loop add.

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <chrono>

#include "runtime/physics/LHGameWorldNode.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/QuietStdout.h"
#include "tools/solver/Search.h"

namespace {

using namespace cf;
using namespace cf::solver;

constexpr double kLastDropAt = 50.0;

void BM_SolverTry(benchmark::State& state) {
  QuietStdout quiet;  // every load says "DID INIT OK"
  LevelTrial trial;
  std::string error;
  if (!trial.open(2, CF_TEST_RESOURCES, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SearchResult found = Search(trial, 600).run();
  if (!found.solved) {
    state.SkipWithError("level 2 not solved");
    return;
  }
  PlanStep& last = found.plan.steps.back();
  last.press = kLastDropAt;
  last.release = kLastDropAt + kHoldSeconds;

  double box2dMs = 0;
  trial.setSceneHook([&box2dMs](LevelScene& scene) {
    LHGameWorldNode* world = scene.getGameWorldNode();
    if (!world) return;
    b2World* b2 = world->getBox2dWorld();
    // Called before each sub-step: the profile still holds the last one.
    bool first = true;
    world->setSubStepObserver([&box2dMs, b2, first](float) mutable {
      if (!first) box2dMs += b2->GetProfile().step;
      first = false;
    });
  });
  double wall = 0, game = 0, box2d = 0;
  bool won = true;
  for (auto _ : state) {
    box2dMs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const TrialResult r = trial.play(found.plan, Probe{});
    const auto t1 = std::chrono::steady_clock::now();
    wall += std::chrono::duration<double>(t1 - t0).count();
    game += r.endedAt;
    box2d += box2dMs / 1000.0;
    won = won && r.wonAllStars();
  }
  if (!won) state.SkipWithError("the held-back win no longer wins");
  state.counters["game_s"] = game / double(state.iterations());
  state.counters["x_realtime"] = game / wall;
  state.counters["box2d_x_realtime"] = game / box2d;
  state.counters["ratio"] = wall / box2d;
}
BENCHMARK(BM_SolverTry)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

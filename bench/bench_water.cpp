// The cost of water: 30 bodies floating in a pool (waves sampled and drawn
// into triangles, buoyancy and drag per fixture every frame) beside the same
// 30 bodies and floor without the water, lying on the floor. Sleeping is off
// in both so that the world steps the same bodies. All run in every
// iteration, back to back; the counter "ratio" is wet frame time / dry frame
// time. Goal: under 1.25. Lying on the floor costs contacts the floating
// bodies do not have, so "ratio_still" sets the water beside the dry world
// without gravity, its bodies hanging still and touching nothing: what the
// water adds over stepping the bodies alone. Still water keeps its strip;
// "ratio_rough_still" is the same for water with turbulence and splashes,
// whose strip is rebuilt every frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace {

using namespace cf;

constexpr int kFrames = 240;
constexpr float kFrame = 1.0f / 60.0f;

RefPtr<LHScene> loadScene(const char* name) {
  initHeadlessForTests(1024, 768);
  RefPtr<LHScene> scene = RefPtr<LHScene>::adopt(new LHScene());
  scene->initWithContentOfFile(std::string(CF_TEST_FIXTURES) + "/water/" + name);
  AutoreleasePool::getInstance()->clear();
  return scene;
}

// Seconds for kFrames frames: the world's step and the headless draw pass.
double run(LHScene* scene) {
  using Clock = std::chrono::steady_clock;
  LHGameWorldNode* layer = scene->getGameWorldNode();
  auto t0 = Clock::now();
  for (int f = 0; f < kFrames; ++f) {
    layer->step(kFrame);
    scene->visit(nullptr, AffineTransform::IDENTITY(), 0);
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_WaterFrameRatio(benchmark::State& state) {
  double wetSeconds = 0, roughSeconds = 0, drySeconds = 0, stillSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RefPtr<LHScene> wet = loadScene("bench_wet.lhplist");
    RefPtr<LHScene> rough = loadScene("bench_rough.lhplist");
    RefPtr<LHScene> dry = loadScene("bench_dry.lhplist");
    RefPtr<LHScene> still = loadScene("bench_dry.lhplist");
    still->setGlobalGravity(Vec2(0, 0));
    state.ResumeTiming();
    wetSeconds += run(wet.get());
    roughSeconds += run(rough.get());
    drySeconds += run(dry.get());
    stillSeconds += run(still.get());
  }
  state.counters["ratio"] = wetSeconds / drySeconds;
  state.counters["ratio_still"] = wetSeconds / stillSeconds;
  state.counters["ratio_rough_still"] = roughSeconds / stillSeconds;
  state.counters["wet_ms"] = wetSeconds * 1000 / double(state.iterations());
  state.counters["dry_ms"] = drySeconds * 1000 / double(state.iterations());
}
BENCHMARK(BM_WaterFrameRatio)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

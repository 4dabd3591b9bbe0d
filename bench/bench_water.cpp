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
// whose strip is rebuilt every frame, and "rough_water_share" the part of
// that frame the water's own work takes (its draw pass beyond the still
// world's).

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
  initHeadlessDirector(1024, 768);
  RefPtr<LHScene> scene = RefPtr<LHScene>::adopt(new LHScene());
  scene->initWithContentOfFile(std::string(CF_TEST_FIXTURES) + "/water/" + name);
  AutoreleasePool::getInstance()->clear();
  return scene;
}

// Seconds for kFrames frames: the world's step and the headless draw pass
// (where the water works), each summed on its own.
struct FrameTimes {
  double step = 0, visit = 0;
  double total() const { return step + visit; }
};

FrameTimes run(LHScene* scene) {
  using Clock = std::chrono::steady_clock;
  LHGameWorldNode* layer = scene->getGameWorldNode();
  FrameTimes t;
  for (int f = 0; f < kFrames; ++f) {
    auto t0 = Clock::now();
    layer->step(kFrame);
    auto t1 = Clock::now();
    scene->visit(nullptr, AffineTransform::IDENTITY(), 0);
    auto t2 = Clock::now();
    t.step += std::chrono::duration<double>(t1 - t0).count();
    t.visit += std::chrono::duration<double>(t2 - t1).count();
  }
  return t;
}

void add(FrameTimes& sum, const FrameTimes& t) {
  sum.step += t.step;
  sum.visit += t.visit;
}

void BM_WaterFrameRatio(benchmark::State& state) {
  FrameTimes wet, rough, dry, still;
  for (auto _ : state) {
    state.PauseTiming();
    RefPtr<LHScene> wetScene = loadScene("bench_wet.lhplist");
    RefPtr<LHScene> roughScene = loadScene("bench_rough.lhplist");
    RefPtr<LHScene> dryScene = loadScene("bench_dry.lhplist");
    RefPtr<LHScene> stillScene = loadScene("bench_dry.lhplist");
    stillScene->setGlobalGravity(Vec2(0, 0));
    state.ResumeTiming();
    add(wet, run(wetScene.get()));
    add(rough, run(roughScene.get()));
    add(dry, run(dryScene.get()));
    add(still, run(stillScene.get()));
  }
  const double n = double(state.iterations());
  state.counters["ratio"] = wet.total() / dry.total();
  state.counters["ratio_still"] = wet.total() / still.total();
  state.counters["ratio_rough_still"] = rough.total() / still.total();
  // The water's own work is in the draw pass: its share of the rough frame.
  state.counters["rough_water_share"] = (rough.visit - still.visit) / rough.total();
  state.counters["wet_ms"] = wet.total() * 1000 / n;
  state.counters["rough_ms"] = rough.total() * 1000 / n;
  state.counters["dry_ms"] = dry.total() * 1000 / n;
  state.counters["still_ms"] = still.total() * 1000 / n;
}
BENCHMARK(BM_WaterFrameRatio)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// 200 dynamic polygon bodies dropped onto three platforms and left to settle
// for four seconds at 60 frames per second: once through the runtime (fixed
// sub-steps, contact records queued and delivered to the scene, veto query,
// body-to-node sync in the draw pass) and once as the same world stepped by
// bare Box2D. The runtime's cost over bare Box2D should stay within 5 % for a
// scene that, like a level, asks for no post-solve reports.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "runtime/LHNode.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHContactInfo.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace {

using namespace cf;

constexpr int kBodies = 200;
constexpr int kFrames = 240;
constexpr float kFrame = 1.0f / 60.0f;

// A game scene with the callbacks a level overrides, doing the least work.
// Like a level, it reads the first touch of each pair and its end, and asks
// for no post-solve impulses.
class CountingScene : public LHScene {
 public:
  long reports = 0;
  bool shouldDisableContactBetweenNodes(Node*, Node*) override { return false; }
  void didBeginContact(const LHContactInfo& c) override { reports += c.impulse >= 0; }
  void didEndContact(const LHContactInfo&) override { ++reports; }
  LHContactReports contactReports() const override {
    LHContactReports wanted;
    wanted.postSolve = false;
    return wanted;
  }
};

// The same scene receiving every report, post-solve impulses included.
class EveryReportScene : public CountingScene {
 public:
  LHContactReports contactReports() const override { return {}; }
};

ValueMap bodyPhysics(int type, ValueMap fixture, int shape, ValueVector polygons = {}) {
  ValueMap m{{"shape", Value(shape)},
             {"type", Value(type)},
             {"gravityScale", Value(1.0f)},
             {"allowSleep", Value(true)},
             {"genericFixture", Value(std::move(fixture))}};
  if (!polygons.empty()) m["ovalShape"] = Value(std::move(polygons));
  return m;
}

ValueMap fixture(const char* name) {
  return ValueMap{{"name", Value(name)},     {"shapeID", Value(1)},        {"density", Value(1.0f)},
                  {"friction", Value(0.5f)}, {"restitution", Value(0.1f)}, {"category", Value(1)},
                  {"mask", Value(0xffff)}};
}

// A pentagon of radius 10 points in editor coordinates (y down), listed in
// the editor's order (clockwise once y is flipped).
ValueVector pentagon() {
  ValueVector points;
  for (int i = 0; i < 5; ++i) {
    float a = 2 * 3.14159265f * i / 5;
    points.emplace_back("{" + std::to_string(10 * std::cos(a)) + "," +
                        std::to_string(10 * std::sin(a)) + "}");
  }
  return ValueVector{Value(points)};
}

template <class SceneT = CountingScene>
RefPtr<SceneT> buildScene() {
  initHeadlessDirector(1024, 768);
  RefPtr<SceneT> scene = RefPtr<SceneT>::adopt(new SceneT());
  scene->initWithContentOfFile(std::string(CF_TEST_FIXTURES) + "/physics/empty_world.lhplist");
  LHGameWorldNode* layer = scene->getGameWorldNode();
  auto add = [&](const std::string& name, Vec2 position, Size size, const ValueMap& physics) {
    LHNode* node = LHNode::createWithName(name);
    node->setContentSize(size);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->addChild(node);
    node->setPosition(position);
    node->loadPhysicsFromValueMap(physics, scene.get());
  };
  for (int p = 0; p < 3; ++p)
    add("platform" + std::to_string(p), Vec2(170.0f + 340 * p, 100.0f), Size(300, 24),
        bodyPhysics(0, fixture("platform"), 0));
  const ValueVector shape = pentagon();
  for (int i = 0; i < kBodies; ++i) {
    int col = i % 40, row = i / 40;
    float jitter = (i * 37 % 11) * 0.3f;  // breaks the symmetry of the stacks
    add("shape" + std::to_string(i), Vec2(30.0f + 24 * col + jitter, 200.0f + 26 * row),
        Size(20, 20), bodyPhysics(2, fixture("shape"), 4, shape));
  }
  AutoreleasePool::getInstance()->clear();
  return scene;
}

// The same bodies and fixtures in a world of their own, without user data
// or a listener.
std::unique_ptr<b2World> cloneWorld(b2World* source) {
  auto world = std::make_unique<b2World>(source->GetGravity());
  // Box2D lists the newest body first; create them in their original order
  // so that both worlds solve their islands identically.
  std::vector<b2Body*> bodies;
  for (b2Body* b = source->GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
  for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
    b2Body* b = *it;
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.gravityScale = b->GetGravityScale();
    def.allowSleep = b->IsSleepingAllowed();
    b2Body* copy = world->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
  }
  return world;
}

int awakeBodies(b2World* world) {
  int n = 0;
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
    n += b->GetType() == b2_dynamicBody && b->IsAwake();
  return n;
}

void BM_PhysicsSettleRuntime(benchmark::State& state) {
  long reports = 0, awake = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RefPtr<CountingScene> scene = buildScene();
    LHGameWorldNode* layer = scene->getGameWorldNode();
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      layer->step(kFrame);
      scene->visit(nullptr, AffineTransform::IDENTITY(), 0);
    }
    state.PauseTiming();
    reports += scene->reports;
    awake += awakeBodies(scene->getBox2dWorld());
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["awake"] = benchmark::Counter(double(awake) / double(state.iterations()));
  state.counters["reports/run"] = benchmark::Counter(double(reports) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsSettleRuntime)->Unit(benchmark::kMillisecond);

void BM_PhysicsSettleBareBox2d(benchmark::State& state) {
  long awake = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RefPtr<CountingScene> scene = buildScene();
    std::unique_ptr<b2World> world = cloneWorld(scene->getBox2dWorld());
    scene.reset();
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      world->Step(1.0f / 120, 8, 8);
      world->Step(1.0f / 120, 8, 8);
      world->ClearForces();
    }
    benchmark::DoNotOptimize(world->GetBodyList()->GetPosition());
    state.PauseTiming();
    awake += awakeBodies(world.get());
    state.ResumeTiming();
  }
  state.counters["awake"] = benchmark::Counter(double(awake) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsSettleBareBox2d)->Unit(benchmark::kMillisecond);

// Both runs back to back in every iteration, so that load on the machine
// weighs on both alike; the counter "ratio" is runtime time / bare time.
template <class SceneT>
void settleRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double runtimeSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    RefPtr<SceneT> scene = buildScene<SceneT>();
    std::unique_ptr<b2World> world = cloneWorld(scene->getBox2dWorld());
    LHGameWorldNode* layer = scene->getGameWorldNode();
    auto t0 = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      layer->step(kFrame);
      scene->visit(nullptr, AffineTransform::IDENTITY(), 0);
    }
    auto t1 = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      world->Step(1.0f / 120, 8, 8);
      world->Step(1.0f / 120, 8, 8);
      world->ClearForces();
    }
    auto t2 = Clock::now();
    runtimeSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = runtimeSeconds / bareSeconds;
  state.counters["runtime_ms"] = runtimeSeconds * 1000 / double(state.iterations());
  state.counters["bare_ms"] = bareSeconds * 1000 / double(state.iterations());
}

// What a level pays: first touches and ends, no post-solve reports.
void BM_PhysicsSettleRatio(benchmark::State& state) {
  settleRatio<CountingScene>(state);
}
BENCHMARK(BM_PhysicsSettleRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

// What a scene pays that asks for every post-solve impulse.
void BM_PhysicsSettleRatioEveryReport(benchmark::State& state) {
  settleRatio<EveryReportScene>(state);
}
BENCHMARK(BM_PhysicsSettleRatioEveryReport)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

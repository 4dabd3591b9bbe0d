/*
 * Checks how particle systems emit, age, move, load from files and draw, by stepping them in fixed
 * frames of a sixtieth of a second. The tests build an emitter, advance it and read back its
 * particle count, flags or particle positions. Stepping is mostly done by run(), while the burst
 * test leaves it to the director's main loop, which also has to survive a node removing itself
 * from the scene. Tests that depend on random values call setRandomSeed before they create the
 * emitter. The file tests compare against fixtures found under kFixtures, so those files and the
 * expected values must change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/particles/ParticleExplosion.h"
#include "engine/particles/ParticleSnow.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/support/Canvas.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/ScopedDirector.h"
#include "tests/support/TestTextures.h"

namespace cf {
namespace {

const std::string kFixtures = std::string(CF_TEST_FIXTURES) + "/engine_label/";
constexpr float kFrame = 1.0f / 60.0f;

// Turns the time into a whole number of equal updates: 0.4 s gives 24. It rounds because kFrame is
// not exact in binary, and truncation could lose a frame when the quotient lands just below a
// whole number.
void run(ParticleSystem* ps, float seconds) {
  for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) ps->update(kFrame);
}

// A long-lived emitter that never fills up, so births follow the rate alone.
RefPtr<ParticleSystem> emitter(float rate) {
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithTotalParticles(1000);
  // With a life of 100 s no particle dies during the few seconds a test runs, so the particle
  // count equals the number of births.
  ps->setLife(100);
  ps->setEmissionRate(rate);
  return ps;
}

// The expected count is rate × seconds, capped by the total: 30/s for 2 s gives 60, while 1000/s
// for 1 s stops at 50.
TEST(ParticleSystem, EmissionFollowsRateUntilFull) {
  struct Case {
    float rate, seconds;
    int total;
    int expected;
  } cases[] = {{10, 1, 1000, 10},
               {30, 2, 1000, 60},
               {60, 0.5f, 1000, 30},
               {1000, 1, 50, 50},
               {0, 3, 1000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + "/s for " + std::to_string(c.seconds) + " s");
    RefPtr<ParticleSystem> ps = emitter(c.rate);
    // Replaces the capacity of 1000 that emitter() sets, before any particle is born.
    ps->setTotalParticles(c.total);
    run(ps.get(), c.seconds);
    // One particle of slack, because summed float frame times can put the last birth just before
    // or just after the end.
    EXPECT_NEAR(double(ps->getParticleCount()), c.expected, 1.0);
  }
}

TEST(ParticleSystem, FiniteDurationStopsAndAutoRemoves) {
  for (bool autoRemove : {false, true}) {
    SCOPED_TRACE(autoRemove ? "auto-remove" : "kept");
    RefPtr<Node> parent = Node::create();
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(100);
    // This reference keeps the system readable after the parent has dropped it in the auto-remove
    // case.
    RefPtr<ParticleSystem> keep = ps;
    ps->setDuration(0.5f);
    ps->setLife(0.25f);
    ps->setEmissionRate(40);
    ps->setAutoRemoveOnFinish(autoRemove);
    parent->addChild(ps);
    run(ps, 0.4f);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
    run(ps, 0.2f);
    EXPECT_FALSE(ps->isActive());
    run(ps, 0.5f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), autoRemove ? 0u : 1u);
  }
}

TEST(ParticleSystem, BurstInARunningSceneRemovesItself) {
  ASSERT_TRUE(initHeadlessDirector(200, 200));
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  test::ScopedDirector onStage;
  director->runWithScene(scene);
  ParticleExplosion* burst = ParticleExplosion::createWithTotalParticles(100);
  burst->setLife(0.5f);
  // Without variance each particle lives for 0.5 s, so the frame counts below are sure to fall
  // before and after the end of the burst.
  burst->setLifeVar(0);
  burst->setAutoRemoveOnFinish(true);
  scene->addChild(burst, 10);
  director->mainLoop(kFrame);
  director->mainLoop(kFrame);
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_GT(burst->getParticleCount(), 0u);
  // Sixty frames are one second, twice the particle life. From here on only the scene is asked,
  // because removal may have released the burst and the raw pointer holds no reference.
  for (int i = 0; i < 60; ++i) director->mainLoop(kFrame);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Seeds first, since creating and running the system both may draw random numbers; the result then
// depends on the arguments alone.
std::vector<Vec2> positionsAfter(uint64_t seed, float seconds) {
  setRandomSeed(seed);
  RefPtr<ParticleSystem> ps = ParticleExplosion::createWithTotalParticles(50);
  run(ps.get(), seconds);
  std::vector<Vec2> out;
  for (const auto& p : ps->getParticles()) out.push_back(ps->getParticleDrawPosition(p));
  return out;
}

TEST(ParticleSystem, SameSeedRepeatsTheRun) {
  std::vector<Vec2> a = positionsAfter(42, 0.3f), b = positionsAfter(42, 0.3f);
  // All 50 particles must be alive at 0.3 s. This keeps the comparison below from passing on two
  // empty lists.
  ASSERT_EQ(a.size(), 50u);
  EXPECT_EQ(a, b);
  // A different seed must change the positions, which proves that the seed reaches the particles.
  EXPECT_NE(a, positionsAfter(43, 0.3f));
}

// The emitter moves by 30 after the birth of one particle. A particle that stays behind shifts by
// -30 as seen from the emitter, and one that travels with it does not shift.
TEST(ParticleSystem, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
  struct Case {
    ParticleSystem::PositionType type;
    Vec2 expectedShift;  // of a particle in the emitter's own space
  } cases[] = {{ParticleSystem::PositionType::FREE, {-30, 0}},
               {ParticleSystem::PositionType::RELATIVE, {-30, 0}},
               {ParticleSystem::PositionType::GROUPED, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    RefPtr<Node> parent = Node::create();
    parent->setPosition(5, 7);
    RefPtr<ParticleSystem> ps = emitter(60);
    ps->setPositionType(c.type);
    parent->addChild(ps.get());
    // At 60/s one and a half frames are worth 1.5 births, so exactly one particle appears. A
    // single frame is worth 1.0 and could miss the birth by rounding.
    ps->update(kFrame * 1.5f);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    const Vec2 before = ps->getParticleDrawPosition(ps->getParticles()[0]);
    // No update runs between the two readings, so the particle's own motion adds nothing to the
    // shift.
    ps->setPosition(30, 0);
    const Vec2 after = ps->getParticleDrawPosition(ps->getParticles()[0]);
    EXPECT_TRUE((after - before).fuzzyEquals(c.expectedShift, 1e-3f))
        << after.x - before.x << ", " << after.y - before.y;
  }
}

TEST(ParticleSystem, MotionModes) {
  // Gravity mode: no launch speed, gravity down: particles fall from the source.
  RefPtr<ParticleSystem> falling = emitter(60);
  falling->setGravity(Vec2(0, -100));
  falling->setPositionType(ParticleSystem::PositionType::GROUPED);
  run(falling.get(), 0.5f);
  const auto& first = falling->getParticles().front();
  EXPECT_NEAR(first.pos.x, 0, 1e-3);
  // A particle falling for nearly 0.5 s drops about ½ × 100 × 0.5² = 12.5, so 5 leaves room for a
  // later birth and for the stepwise integration.
  EXPECT_LT(first.pos.y, -5);

  // Radius mode: particles circle the source at their start radius.
  RefPtr<ParticleSystem> ring = ParticleSystem::create(kFixtures + "radius.plist");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->getEmitterMode(), ParticleSystem::Mode::RADIUS);
  run(ring.get(), 0.5f);
  ASSERT_GT(ring->getParticleCount(), 10u);
  for (const auto& p : ring->getParticles()) EXPECT_NEAR(p.pos.length(), 50, 1e-2);
}

TEST(ParticleSystem, ReadsParticleFile) {
  RefPtr<ParticleSystem> ps = ParticleSystem::create(kFixtures + "tiny.plist");
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->getTotalParticles(), 40);
  EXPECT_FLOAT_EQ(ps->getDuration(), 2.5f);
  EXPECT_FLOAT_EQ(ps->getEmissionRate(), 20);
  EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
  EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::GROUPED);
  EXPECT_FLOAT_EQ(ps->getLife(), 1.5f);
  EXPECT_FLOAT_EQ(ps->getLifeVar(), 0.25f);
  EXPECT_FLOAT_EQ(ps->getAngle(), 45);
  EXPECT_FLOAT_EQ(ps->getSpeed(), 120);
  EXPECT_EQ(ps->getGravity(), Vec2(3, -50));
  EXPECT_FLOAT_EQ(ps->getStartSize(), 12);
  EXPECT_FLOAT_EQ(ps->getEndSize(), 4);
  EXPECT_EQ(ps->getStartColor(), Color4F(0.25f, 0.5f, 0.75f, 1));
  EXPECT_EQ(ps->getEndColor(), Color4F(1, 1, 1, 0.5f));
  EXPECT_TRUE(ps->isBlendAdditive());
  EXPECT_EQ(ps->getBlendFunc(), BlendFunc::ADDITIVE);
  // The texture is found beside the file.
  ASSERT_TRUE(ps->getTexture());
  // The width tells the two sources apart: the fixture's image is 4 pixels wide, and the fallback
  // dot checked below is wider.
  EXPECT_EQ(ps->getTexture()->getPixelsWide(), 4);

  // Unset keys keep their defaults; a missing image falls back to the dot.
  RefPtr<ParticleSystem> ring = ParticleSystem::create(kFixtures + "radius.plist");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->getDuration(), ParticleSystem::DURATION_INFINITY);
  EXPECT_EQ(ring->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  EXPECT_FALSE(ring->isBlendAdditive());
  ASSERT_TRUE(ring->getTexture());
  EXPECT_GT(ring->getTexture()->getPixelsWide(), 4);
}

TEST(ParticleSystem, BadFilesGiveNullAndOneLine) {
  for (const char* name : {"missing.plist", "truncated.plist", "empty-emitter.plist"}) {
    SCOPED_TRACE(name);
    // Capturing has to begin before create() so that the message is caught, and the text is read
    // before any expectation is evaluated.
    test::CapturedOutput captured(test::Stream::Stderr);
    ParticleSystem* ps = ParticleSystem::create(kFixtures + name);
    std::string log = captured.text();
    EXPECT_EQ(ps, nullptr);
    EXPECT_NE(log.find("ParticleSystem: "), std::string::npos);
    EXPECT_NE(log.find(name), std::string::npos) << log;
    // Counting line breaks makes a second message for the same failure an error too.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  }
}

TEST(ParticleSystem, DrawsAllParticlesInOneBatch) {
  test::Canvas canvas(200, 200);
  setRandomSeed(7);
  RefPtr<ParticleSystem> snow = ParticleSnow::createWithTotalParticles(30);
  snow->setPosition(100, 100);
  snow->setPosVar(Vec2(50, 50));
  snow->setEmissionRate(600);
  // 600/s for 0.1 s offers 60 births, twice the capacity, so the system is full with 30 particles.
  // At two triangles each they must give 60 triangles in a single draw call.
  run(snow.get(), 0.1f);
  ASSERT_EQ(snow->getParticleCount(), 30u);
  canvas.draw(snow.get());
  EXPECT_EQ(canvas.renderer()->getDrawCalls(), 1u);
  EXPECT_EQ(canvas.renderer()->getDrawnTriangles(), 60u);
  // The built-in dot is brightest in its middle.
  const Vec2 p = snow->getParticleDrawPosition(snow->getParticles()[0]) + snow->getPosition();
  // The draw position is relative to the emitter, so the emitter's position was added to get
  // canvas coordinates.
  EXPECT_GT(test::Canvas::red(canvas.at(int(p.x), int(p.y))), 100);
}

}  // namespace
}  // namespace cf

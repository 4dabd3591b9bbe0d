// Circle emitters, moving circles and water-flow pumps on the smallest
// levels that have them (tests/fixtures/level/flow.scene and
// circles_late_first.scene; the layout is in their comments).

#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "game/CirclePlatforms.h"
#include "game/PauseScreenAsset.h"
#include "game/WaterFlowPumps.h"
#include "runtime/LHAsset.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/water/LHGravityArea.h"
#include "tests/support/LevelPlay.h"

namespace cf::test {
namespace {

// The cast is unchecked, so the array must hold nodes and `i` must be below its count.
Node* at(RefArray* array, std::size_t i) {
  return static_cast<Node*>(array->getObjectAtIndex(i));
}

// Answers false for a null node, a node that cannot be animated, one with no active animation and
// one whose animation is not running. It asks the animation rather than comparing positions, so it
// needs no extra frame.
bool isMoving(Node* circle) {
  auto* animated = dynamic_cast<LHNodeAnimationProtocol*>(circle);
  LHAnimation* active = animated ? animated->getActiveAnimation() : nullptr;
  return active && active->animating();
}

class MovingPartsTest : public LevelPlay {
 protected:
  LevelScene* open(const char* document) {
    // Level index 5: no tutorial, no zone effects.
    return startDocument(CF_TEST_LEVEL_FIXTURES, std::string("Publish/") + document + ".lhplist",
                         5);
  }
  Node* named(const char* name) const { return level_->getChildNodeWithName(name); }
  // Searches under the flow itself, because the pumps of different flows share the name "pump" and
  // a search of the whole level could not tell them apart.
  Node* pumpOf(const char* flow) const {
    return LHNodeProtocol::LHGetNodeProtocol(named(flow))->getChildNodeWithName("pump");
  }
  // The stream is found by its tag, 7, among the flow's direct children. The result is null if
  // that child is of another type, which the tests check before relying on it.
  ParticleSystem* streamOf(const char* flow) const {
    return dynamic_cast<ParticleSystem*>(named(flow)->getChildByTag(7));
  }
};

TEST_F(MovingPartsTest, EmittedCirclesDriftOnePointAFrameInTheirEmittersDirection) {
  ASSERT_NE(open("flow"), nullptr);
  // The arrays are fetched once and asked for their count again after later steps, so they must be
  // the component's own arrays and not snapshots.
  const auto& emitted = level_->component<CirclePlatforms>()->getEmittedCircles();
  ASSERT_EQ(emitted.size(), 2u);
  runUntil(1.95);
  EXPECT_EQ(emitted[0]->count() + emitted[1]->count(), 0u) << "the first circles come at 2 s";
  // Steps on until the first circle exists, at most to about 2.15 s, so the checks below see it
  // just after its birth.
  ASSERT_TRUE(runUntilTrue([&] { return emitted[0]->count() == 1; }, 0.2));

  // The order must match the emitted arrays: entry 0 is compared with emitted[0] and entry 1 with
  // emitted[1].
  const struct {
    const char* emitter;
    float step;
  } cases[] = {{"Leftwards", -1}, {"Rightwards", +1}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].emitter);
    ASSERT_EQ(emitted[i]->count(), 1u);
    Node* circle = at(emitted[i].get(), 0);
    const Vec2 emitter = named(cases[i].emitter)->getPosition();
    EXPECT_NEAR(circle->getPosition().y, emitter.y, 1e-3);
    // The x tolerance is wider than that for y because the circle may already have drifted a frame
    // or two sideways, while its height does not change.
    EXPECT_NEAR(circle->getPosition().x, emitter.x, 2) << "born at its emitter";
    ASSERT_NE(LHPhysicsProtocol::LHGetBox2dBody(circle), nullptr) << "a platform to land on";
  }
  const Vec2 start[] = {at(emitted[0].get(), 0)->getPosition(),
                        at(emitted[1].get(), 0)->getPosition()};
  // At one point a frame, 60 steps should put the left circle at its start minus 60 and the right
  // one at its start plus 60.
  for (int frame = 0; frame < 60; ++frame) step();
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].emitter);
    Node* circle = at(emitted[i].get(), 0);
    EXPECT_FLOAT_EQ(circle->getPosition().x, start[i].x + 60 * cases[i].step);
    EXPECT_FLOAT_EQ(circle->getPosition().y, start[i].y);
    // Box2D positions are in metres and the sprites' in points, 32 to the metre.
    const b2Vec2 body = LHPhysicsProtocol::LHGetBox2dBody(circle)->GetPosition();
    EXPECT_NEAR(body.x * 32, circle->getPositionX(), 1e-2) << "the body goes with the sprite";
  }
  // The first circle came at 2 s and the next is due 3 s later, at 5 s, so each array holds two
  // just after that.
  runUntil(5.1);
  EXPECT_EQ(emitted[0]->count(), 2u) << "one more every 3 s";
  EXPECT_EQ(emitted[1]->count(), 2u);
}

TEST_F(MovingPartsTest, MovingCirclesStartTogetherAfterTheDelayOfTheFirstInTheDocument) {
  // Both documents have circles named Early and Late, and in each the two must start together.
  // Only the common start differs, 2 s against 5 s, so a fixed start time could not pass both
  // rounds.
  const struct {
    const char* document;
    double start;
  } cases[] = {{"flow", 2.0}, {"circles_late_first", 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    ASSERT_NE(open(c.document), nullptr);
    // The frame count belongs to the fixture and outlives the scene. Without this, the 3.5 s run
    // for `flow` would count towards the 5 s wait of the second document.
    frames_ = 0;
    Node* early = named("Early");
    Node* late = named("Late");
    const float earlyX = early->getPositionX(), lateX = late->getPositionX();
    // This check and the one 0.2 s later bracket the start: for `flow`, still at 1.9 s and moving
    // at 2.1 s.
    runUntil(c.start - 0.1);
    EXPECT_FALSE(isMoving(early));
    EXPECT_FALSE(isMoving(late));
    EXPECT_FLOAT_EQ(early->getPositionX(), earlyX) << "neither has moved yet";
    EXPECT_FLOAT_EQ(late->getPositionX(), lateX);
    runUntil(c.start + 0.1);
    EXPECT_TRUE(isMoving(early));
    EXPECT_TRUE(isMoving(late));
    // The move covers 100 points in about a second, so 1.5 s after the start it has ended and the
    // circles stand at their final place.
    runUntil(c.start + 1.5);
    EXPECT_NEAR(early->getPositionX(), earlyX + 100, 0.5) << "the move animation has played";
    EXPECT_NEAR(late->getPositionX(), lateX + 100, 0.5);
    // Each marker is a hidden platform on its circle, body included.
    RefArray* circles = level_->component<CirclePlatforms>()->getMovingCircles();
    RefArray* markers = level_->component<CirclePlatforms>()->getMovingCircleMarkers();
    // Marker i is compared with circle i, so the counts must agree before the loop may index both
    // arrays.
    ASSERT_EQ(markers->count(), circles->count());
    for (std::size_t i = 0; i < circles->count(); ++i) {
      Node* marker = at(markers, i);
      EXPECT_FALSE(marker->isVisible());
      EXPECT_NEAR(marker->getPositionX(), at(circles, i)->getPositionX(), 1e-3);
      EXPECT_NEAR(marker->getPositionY(), at(circles, i)->getPositionY(), 1e-3);
      b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(marker);
      ASSERT_NE(body, nullptr);
      EXPECT_NEAR(body->GetPosition().x * 32, marker->getPositionX(), 1e-2);
    }
    // Takes the scene down before the next document opens. Node and array pointers from this round
    // must not be used after it.
    Director::getInstance()->reset();
    keep_.reset();
  }
}

// Paused, nothing that moves by itself moves on (an emitted circle, the next
// one due, a stream, a circle in the middle of its move), and after Continue
// each picks up where it stood.
TEST_F(MovingPartsTest, PauseHoldsEmittersStreamsAndMovingCirclesWhereTheyAre) {
  ASSERT_NE(open("flow"), nullptr);
  runUntilPlaying();
  // The first circle came at 2 s and the second is due at 5 s, so the pause falls with half a
  // second left on the emitter's timer.
  runUntil(4.5);
  const auto& emitted = level_->component<CirclePlatforms>()->getEmittedCircles();
  ASSERT_EQ(emitted[0]->count(), 1u);
  Node* drifting = at(emitted[0].get(), 0);
  ParticleSystem* stream = streamOf("Streaming");
  level_->PauseGame();
  const Vec2 driftingAt = drifting->getPosition();
  const std::size_t particles = stream->getParticleCount();
  // Longer than the 3 s between circles, so an emitter still counting during the pause would be
  // caught sending one out.
  runFor(5);
  EXPECT_EQ(drifting->getPosition(), driftingAt);
  EXPECT_EQ(emitted[0]->count(), 1u) << "no circle sent out while paused";
  EXPECT_EQ(stream->getParticleCount(), particles);
  level_->ResumeGame();
  // The half second left on the timer passes, so the second circle appears. In 0.6 s, 36 frames at
  // 60 a second, the first one drifts 36 points further left.
  runFor(0.6);
  EXPECT_EQ(emitted[0]->count(), 2u) << "the next circle half a second on";
  EXPECT_NEAR(drifting->getPositionX(), driftingAt.x - 36, 1);
  Director::getInstance()->reset();
  keep_.reset();

  ASSERT_NE(open("circles_late_first"), nullptr);
  // The clock starts again with the new document, whose circles begin to move at 5 s.
  frames_ = 0;
  Node* late = named("Late");
  const float startX = late->getPositionX();
  runUntil(5.5);
  ASSERT_TRUE(isMoving(late));
  level_->PauseGame();
  const float pausedX = late->getPositionX();
  EXPECT_NEAR(pausedX, startX + 50, 5) << "half way";
  // Longer than what is left of the move, so an animation running on under the pause would have
  // reached its end.
  runFor(3);
  EXPECT_FLOAT_EQ(late->getPositionX(), pausedX);
  level_->ResumeGame();
  // Half a second before the pause and a quarter after it make three quarters of the move, 75 of
  // 100 points. If the paused time counted, the circle would already stand at 100.
  runFor(0.25);
  EXPECT_NEAR(late->getPositionX(), startX + 75, 5) << "a quarter of its move on";
}

// Platforms that move take along what rests on them: the box asleep on the
// moving circle falls once the circle has gone from under it, and the box
// asleep on its shelf is pushed along by the emitted circle that meets it.
TEST_F(MovingPartsTest, MovingCircleLeavesItsRiderToFall) {
  ASSERT_NE(open("carried"), nullptr);
  Node* rider = named("Rider");
  b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(rider);
  ASSERT_NE(body, nullptr);
  runUntil(2.9);
  // Box2D does not simulate a sleeping body until something wakes it. Starting from sleep
  // therefore shows that the circle's leaving wakes the rider, which would otherwise hang in the
  // air near 368.
  ASSERT_FALSE(body->IsAwake()) << "at rest on the circle before it moves";
  EXPECT_NEAR(rider->getPositionY(), 368, 2);
  runUntil(4.5);
  EXPECT_LT(rider->getPositionY(), 300) << "nothing holds it up any more";
}

TEST_F(MovingPartsTest, EmittedCirclePushesARestingBoxAlong) {
  ASSERT_NE(open("pushed"), nullptr);
  Node* box = named("Resting");
  b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(box);
  ASSERT_NE(body, nullptr);
  runUntil(5.5);
  // The box must be asleep here so that the later shift can be put down to the circle and not to
  // the box still settling.
  ASSERT_FALSE(body->IsAwake()) << "at rest on its shelf before the circle comes";
  const float x = box->getPositionX();
  runUntil(7.5);
  EXPECT_GT(box->getPositionX(), x + 20) << "the circle does not pass through it";
}

TEST_F(MovingPartsTest, CircleWithoutDelayPropertyNeverStarts) {
  ASSERT_NE(open("flow"), nullptr);
  Node* idle = named("Idle");
  const float x = idle->getPositionX();
  // Well past the 2 s at which the other moving circles of this document start, so a circle
  // without a delay must not be started along with them either.
  runUntil(7);
  EXPECT_FALSE(isMoving(idle));
  EXPECT_FLOAT_EQ(idle->getPositionX(), x);
}

TEST_F(MovingPartsTest, HeldPumpStreamsAndDrivesItsGravityAreaUntilLetGo) {
  ASSERT_NE(open("flow"), nullptr);
  auto* area = dynamic_cast<LHGravityArea*>(named("PumpArea"));
  ASSERT_NE(area, nullptr);
  ParticleSystem* stream = streamOf("Held");
  ASSERT_NE(stream, nullptr);
  const Vec2 pump = centreOf(pumpOf("Held"));
  // The two flows are Held, which waits for its pump, and Streaming, which runs from the start.
  EXPECT_EQ(level_->component<WaterFlowPumps>()->getWaterFlows()->count(), 2u);
  EXPECT_EQ(stream->getEmissionRate(), 0) << "no flow until pumped";
  EXPECT_EQ(stream->getGravity(), Vec2(0, 420)) << "the file's gravity times the direction";

  // A complete touch before play begins: it must not start the flow, and it is ended so that no
  // finger is still down when the real one comes.
  InputSystem::dispatchTouchBegan(0, pump);
  step();
  EXPECT_EQ(stream->getEmissionRate(), 0) << "no pumping before Go";
  InputSystem::dispatchTouchEnded(0, pump);
  runUntilPlaying();

  InputSystem::dispatchTouchBegan(0, pump);
  runFor(0.5);
  EXPECT_EQ(stream->getEmissionRate(), 200);
  // The same hold drives both the stream and the gravity area, so the water seen and the force on
  // the shapes start and stop together.
  EXPECT_EQ(area->getForce(), 30);
  EXPECT_GT(stream->getParticleCount(), 0u);
  // The touch must go to the pump alone: had it also dropped the waiting shape, the queue would no
  // longer show one.
  EXPECT_EQ(level_->queue().getHudShapes()->count(), 1u) << "the pump is no drop";
  InputSystem::dispatchTouchEnded(0, pump);
  step();
  EXPECT_EQ(stream->getEmissionRate(), 0);
  EXPECT_EQ(area->getForce(), 0);

  // A finger that slides off the pump before letting go stops it as well.
  InputSystem::dispatchTouchBegan(0, pump);
  // The finger is now 300 points to the right of the pump, yet the force stays at 30: sliding off
  // does not stop the pump, only letting go does.
  InputSystem::dispatchTouchMoved(0, pump + Vec2(300, 0));
  EXPECT_EQ(area->getForce(), 30);
  InputSystem::dispatchTouchEnded(0, pump + Vec2(300, 0));
  step();
  EXPECT_EQ(stream->getEmissionRate(), 0);
  EXPECT_EQ(area->getForce(), 0);

  // While paused the pump takes no touch.
  level_->PauseGame();
  // The force is already 0 from the release above, so a value other than 0 here would mean that
  // the touch got through the pause.
  InputSystem::dispatchTouchBegan(0, pump);
  step();
  EXPECT_EQ(area->getForce(), 0);
  InputSystem::dispatchTouchEnded(0, pump);
}

TEST_F(MovingPartsTest, ContinuousFlowStreamsFromTheStartUntilItsPumpIsLetGo) {
  ASSERT_NE(open("flow"), nullptr);
  ParticleSystem* stream = streamOf("Streaming");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->getGravity(), Vec2(-420, 210));
  runFor(1);
  EXPECT_EQ(stream->getEmissionRate(), 200);
  EXPECT_GT(stream->getParticleCount(), 0u) << "streaming before anyone touched it";
  runUntilPlaying();
  const Vec2 pump = centreOf(pumpOf("Streaming"));
  // Touching the pump of a running flow changes nothing at first; it is the release that switches
  // the stream off.
  InputSystem::dispatchTouchBegan(0, pump);
  step();
  EXPECT_EQ(stream->getEmissionRate(), 200);
  InputSystem::dispatchTouchEnded(0, pump);
  step();
  EXPECT_EQ(stream->getEmissionRate(), 0) << "let go, the flow stops";
  EXPECT_EQ(dynamic_cast<LHGravityArea*>(named("PumpArea"))->getForce(), 0)
      << "a flow without a gravity area drives none";
}

}  // namespace
}  // namespace cf::test

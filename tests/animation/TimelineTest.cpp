// The timeline: rotations the short way, repetitions and the scene's
// callbacks, poses, keys that start late, sprite-frame keys firing once per
// pass, and the director's pause.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "runtime/LHNode.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHAnimationDescription.h"
#include "runtime/animation/LHAnimationProperty.h"
#include "runtime/animation/LHTrackProperties.h"

namespace cf {
namespace {

using namespace animtest;

// Steps of 1/16 s add up exactly, so a pass of one second ends on the 17th.
constexpr float kStep = 1.0f / 16.0f;

class Timeline : public ::testing::Test {
 protected:
  void SetUp() override {
    startEngine(200, 100);
    scene = loadScene("Publish/timeline.lhplist");
    ASSERT_TRUE(scene);
  }
  void TearDown() override { Director::getInstance()->reset(); }
  // Runs the scene through the director: every drawn node advances its
  // active animation by the frame interval.
  void frames(int n) {
    Director* d = Director::getInstance();
    if (d->getRunningScene() != scene.get()) d->runWithScene(scene.get());
    for (int i = 0; i < n; ++i) d->mainLoop(kStep);
  }
  LHAnimation* animation(const std::string& node, const std::string& name) {
    auto* carrier = dynamic_cast<LHNodeAnimationProtocol*>(scene->getChildNodeWithName(node));
    return carrier ? carrier->getAnimationWithName(name) : nullptr;
  }
  RefPtr<RecordingScene> scene;
};

TEST_F(Timeline, RotationTakesTheShorterWayThroughZero) {
  auto* spinner = find<LHNode>(scene.get(), "spinner");
  LHAnimation* spin = animation("spinner", "spin");
  ASSERT_TRUE(spinner && spin);
  EXPECT_FALSE(spin->animating());
  struct Case {
    float frame, degrees;
  } cases[] = {{0, 350}, {2.5f, 355}, {5, 360}, {7.5f, 365}, {10, 10}, {14, 10}};
  for (const Case& c : cases) {
    spin->setCurrentFrame(c.frame);
    EXPECT_NEAR(spinner->getRotation(), c.degrees, 1e-3) << "frame " << c.frame;
  }
  EXPECT_NEAR(LHAnimation::interpolateAngle(10, 350, 0.5f), 0, 1e-4);
  EXPECT_NEAR(LHAnimation::interpolateAngle(0, 180, 0.5f), -90, 1e-4);  // [-180, 180)
}

TEST_F(Timeline, RepetitionsAreReportedThenTheEndExactlyOnce) {
  auto* looper = find<LHNode>(scene.get(), "looper");
  LHAnimation* twice = animation("looper", "twice");
  ASSERT_TRUE(looper && twice);
  ASSERT_EQ(looper->getActiveAnimation(), twice);
  EXPECT_TRUE(twice->animating());

  frames(16);  // exactly one second: not past the end yet
  EXPECT_EQ(scene->count("repetition twice"), 0);
  EXPECT_NEAR(looper->getPositionX(), 200, 1e-3);
  EXPECT_NEAR(looper->getPositionY(), 50, 1e-3);  // y 50 from the top of a 100 high design

  frames(1);
  EXPECT_EQ(scene->count("repetition twice"), 1);
  EXPECT_EQ(twice->currentTime(), 0.0f);  // the overshoot is dropped
  EXPECT_EQ(twice->currentRepetition(), 1);
  EXPECT_EQ(looper->getActiveAnimation(), twice);

  frames(8);  // halfway through the second pass
  EXPECT_NEAR(looper->getPositionX(), 100, 1e-3);
  frames(9);
  EXPECT_EQ(scene->count("repetition twice"), 1);
  EXPECT_EQ(scene->count("finished twice"), 1);
  EXPECT_EQ(looper->getActiveAnimation(), nullptr);
  EXPECT_TRUE(twice->didFinishAllRepetitions());
  EXPECT_NEAR(looper->getPositionX(), 200, 1e-3);  // the last pose stays

  frames(40);
  EXPECT_EQ(scene->count("finished twice"), 1);
  EXPECT_NEAR(looper->getPositionX(), 200, 1e-3);

  // Game code plays it again by restarting it and making it active.
  twice->restart();
  twice->setActive(true);
  EXPECT_EQ(looper->getActiveAnimation(), twice);
  frames(4);
  EXPECT_NEAR(looper->getPositionX(), 50, 1e-3);
  frames(30);
  EXPECT_EQ(scene->count("repetition twice"), 2);
  EXPECT_EQ(scene->count("finished twice"), 2);
}

TEST_F(Timeline, EndlessAnimationReportsEveryLoopAndNeverFinishes) {
  auto* looper = find<LHNode>(scene.get(), "looper");
  LHAnimation* forever = animation("looper", "forever");
  ASSERT_TRUE(looper && forever);
  forever->setActive(true);
  EXPECT_TRUE(forever->animating());
  frames(17 * 4);
  EXPECT_EQ(scene->count("repetition forever"), 4);
  EXPECT_EQ(scene->count("finished forever"), 0);
  EXPECT_EQ(forever->currentRepetition(), 1);
  EXPECT_FALSE(forever->didFinishAllRepetitions());
  EXPECT_EQ(looper->getActiveAnimation(), forever);

  forever->setActive(false);
  EXPECT_EQ(looper->getActiveAnimation(), nullptr);
  frames(17);
  EXPECT_EQ(scene->count("repetition forever"), 4);
}

TEST_F(Timeline, KeysApplyFromTheirFirstFrameAndHoldAfterTheLast) {
  auto* late = find<LHNode>(scene.get(), "late");
  LHAnimation* anim = animation("late", "late");
  ASSERT_TRUE(late && anim);
  const Vec2 placed = late->getPosition();
  EXPECT_NEAR(placed.x, 50, 1e-3);
  EXPECT_NEAR(placed.y, 75, 1e-3);

  struct Case {
    float frame;
    Vec2 position;
    int opacity;
    float sx, sy;
  } cases[] = {
      {5, placed, 200, 1, 1},         // before the first key: nothing changes
      {10, {100, 80}, 255, 1, 1},     // the first key
      {15, {125, 70}, 127, 2, 1.5f},  // halfway; 127.5 truncates
      {20, {150, 60}, 0, 3, 2},       // the last key
      {25, {150, 60}, 0, 3, 2},       // held after it
  };
  for (const Case& c : cases) {
    anim->setCurrentFrame(c.frame);
    EXPECT_NEAR(late->getPositionX(), c.position.x, 1e-3) << "frame " << c.frame;
    EXPECT_NEAR(late->getPositionY(), c.position.y, 1e-3) << "frame " << c.frame;
    EXPECT_EQ(late->getOpacity(), c.opacity) << "frame " << c.frame;
    EXPECT_NEAR(late->getScaleX(), c.sx, 1e-4) << "frame " << c.frame;
    EXPECT_NEAR(late->getScaleY(), c.sy, 1e-4) << "frame " << c.frame;
  }
}

TEST_F(Timeline, PoseStaysWhileTheAnimationIsNotActive) {
  auto* late = find<LHNode>(scene.get(), "late");
  LHAnimation* anim = animation("late", "late");
  ASSERT_TRUE(late && anim);
  anim->setCurrentFrame(15);
  EXPECT_FALSE(anim->animating());
  EXPECT_FALSE(anim->isActive());
  EXPECT_NEAR(anim->currentFrame(), 15, 1e-3);
  frames(20);
  EXPECT_NEAR(anim->currentTime(), 1.5f, 1e-5);
  EXPECT_NEAR(late->getPositionX(), 125, 1e-3);
  EXPECT_EQ(late->getActiveAnimation(), nullptr);
  EXPECT_EQ(scene->count("finished late") + scene->count("repetition late"), 0);
}

TEST_F(Timeline, SpriteFrameKeysFireOncePerPass) {
  auto* flipper = find<LHSprite>(scene.get(), "flipper");
  ASSERT_NE(flipper, nullptr);
  auto shown = [&] { return flipper->getTextureRect().origin.x == 0 ? "red" : "blue"; };
  ASSERT_STREQ(shown(), "red");

  frames(7);  // up to 0.4375 s
  EXPECT_STREQ(shown(), "red");
  frames(1);  // 0.5 s: the "blue" key
  EXPECT_STREQ(shown(), "blue");
  // Shown by hand: a key that has fired this pass does not fire again.
  flipper->setSpriteFrame("red");
  frames(8);
  EXPECT_STREQ(shown(), "red");
  frames(1);  // the pass ends: keys re-armed
  frames(7);
  EXPECT_STREQ(shown(), "red");
  frames(1);
  EXPECT_STREQ(shown(), "blue");
  EXPECT_EQ(scene->count("repetition blink"), 1);
}

TEST_F(Timeline, DescendantsSpriteFrameKeysFireAgainOnEveryPass) {
  auto* bird = find<LHSprite>(scene.get(), "bird");
  ASSERT_NE(bird, nullptr);
  auto shown = [&] { return bird->getTextureRect().origin.x == 0 ? "red" : "blue"; };
  frames(8);
  EXPECT_STREQ(shown(), "blue");
  frames(9);  // the pass ends on the 17th frame
  bird->setSpriteFrame("red");
  frames(8);  // its own track's keys are re-armed with the animation's
  EXPECT_STREQ(shown(), "blue");
  EXPECT_EQ(scene->count("repetition flap"), 1);
}

TEST_F(Timeline, PosingSetsSpriteFramesEveryTimeUnlessAnimating) {
  auto* flipper = find<LHSprite>(scene.get(), "flipper");
  LHAnimation* blink = animation("flipper", "blink");
  ASSERT_TRUE(flipper && blink);
  auto shown = [&] { return flipper->getTextureRect().origin.x == 0 ? "red" : "blue"; };

  blink->setAnimating(false);
  for (int i = 0; i < 2; ++i) {
    blink->setCurrentFrame(7);
    EXPECT_STREQ(shown(), "blue");
    flipper->setSpriteFrame("red");
  }
  blink->setCurrentFrame(3);
  EXPECT_STREQ(shown(), "red");

  // Animating, the same key fires only once until the frames are re-armed.
  blink->setAnimating(true);
  blink->setCurrentFrame(7);
  EXPECT_STREQ(shown(), "blue");
  flipper->setSpriteFrame("red");
  blink->setCurrentFrame(8);
  EXPECT_STREQ(shown(), "red");
  blink->restart();
  blink->setCurrentFrame(8);
  EXPECT_STREQ(shown(), "blue");
}

TEST_F(Timeline, PausedDirectorAdvancesNothing) {
  auto* looper = find<LHNode>(scene.get(), "looper");
  LHAnimation* twice = animation("looper", "twice");
  ASSERT_TRUE(looper && twice);
  frames(4);
  const float before = twice->currentTime();
  ASSERT_NEAR(before, 0.25f, 1e-6);
  Director::getInstance()->pause();
  // Paused in the middle of a frame: the last frame interval is still there,
  // but nodes drawn afterwards do not advance.
  ASSERT_GT(Director::getInstance()->getDeltaTime(), 0.0f);
  looper->visit(nullptr, AffineTransform(), 0);
  EXPECT_EQ(twice->currentTime(), before);
  frames(10);
  EXPECT_EQ(twice->currentTime(), before);
  EXPECT_NEAR(looper->getPositionX(), 50, 1e-3);
  Director::getInstance()->resume();
  frames(1);
  EXPECT_NEAR(twice->currentTime(), before + kStep, 1e-6);
}

TEST_F(Timeline, LookupsAndLoadedFields) {
  LHAnimation* twice = animation("looper", "twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->repetitions(), 2);
  EXPECT_EQ(twice->fps(), 30.0f);
  EXPECT_EQ(twice->totalFrames(), 30.0f);
  EXPECT_NEAR(twice->totalTime(), 1.0f, 1e-6);
  EXPECT_TRUE(twice->isActive());
  EXPECT_EQ(twice->scene(), scene.get());
  EXPECT_EQ(animation("looper", "Twice"), nullptr);  // names match exactly
  auto* plain = dynamic_cast<LHNodeAnimationProtocol*>(scene->getChildNodeWithName("a"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getAnimations(), nullptr);
  EXPECT_EQ(plain->getAnimationWithName("twice"), nullptr);

  auto* looper = find<LHNode>(scene.get(), "looper");
  ASSERT_EQ(looper->getAnimations()->count(), 2u);
  // Document order; "forever" has no properties at all.
  EXPECT_EQ(looper->getAnimations()->getObjectAtIndex(1), animation("looper", "forever"));
  EXPECT_EQ(animation("looper", "forever")->properties()->count(), 0u);

  EXPECT_EQ(LHAnimationDescription::describeAnimations(looper),
            "anim \"twice\" frames=30 fps=30 repetitions=2 active running "
            "tracks=LHPositionProperty; anim \"forever\" frames=30 fps=30 repetitions=0");
  EXPECT_EQ(LHAnimationDescription::describeAnimations(scene->getChildNodeWithName("a")), "");
}

TEST(TimelineWithoutFps, AppliesNothingAndNeverFinishes) {
  startEngine(200, 100);
  RefPtr<LHNode> node = LHNode::createWithName("bare");
  RefPtr<RefDictionary> doc = RefDictionary::create();
  doc->setObject(RefString::create("still"), "name");
  doc->setObject(RefString::create("10"), "totalFrames");
  doc->setObject(RefString::create("1"), "repetitions");
  doc->setObject(RefString::create("true"), "active");
  RefPtr<LHAnimation> anim =
      LHAnimation::createWithDictionary(LHDictionary::cast(doc.get()), node.get());
  ASSERT_TRUE(anim);
  EXPECT_TRUE(anim->animating());
  for (int i = 0; i < 100; ++i) anim->updateTimeWithDelta(1.0f);
  EXPECT_FALSE(anim->didFinishAllRepetitions());
  EXPECT_EQ(anim->currentRepetition(), 0);
}

}  // namespace
}  // namespace cf

/*
 * Drives a headless director frame by frame and checks when scenes enter, leave and die, how a
 * fade hands over, and what pausing and resetting do. Scenes append their lifecycle calls to a
 * vector owned by the fixture, so one comparison checks both which calls came and in what order. A
 * test hands a scene to the director, advances it with frames(), and often clears the journal
 * first to look at a single step. Since the director is a singleton, the fixture initialises it
 * before each test and resets it afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Headless.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/FramePixels.h"

namespace cf {
namespace {

// A fixed step turns durations into frame counts: a 0.5 s fade lasts 30 frames.
constexpr float kDt = 1.0f / 60.0f;

// Writes its lifecycle calls into a shared journal.
class JournalScene : public Scene {
 public:
  // The scene is autoreleased, so unless something retains it, it dies when the pool drains. Tests
  // that count on the moment of death depend on this.
  static JournalScene* create(std::string name, std::vector<std::string>* journal) {
    auto* s = createAutoreleased<JournalScene>();
    s->name_ = std::move(name);
    s->journal_ = journal;
    return s;
  }
  ~JournalScene() override { log("destroyed"); }
  void onEnter() override {
    // The base call comes first here and in the other overrides, so an entry means that the base
    // class has finished its part of the step.
    Scene::onEnter();
    log("onEnter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    log("didFinish");
  }
  void onExitTransitionDidStart() override {
    Scene::onExitTransitionDidStart();
    log("didStart");
  }
  void onExit() override {
    Scene::onExit();
    log("onExit");
  }
  void cleanup() override {
    Scene::cleanup();
    log("cleanup");
  }

 private:
  void log(const char* what) {
    if (journal_) journal_->push_back(name_ + "." + what);
  }
  std::string name_;
  std::vector<std::string>* journal_ = nullptr;
};

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(initHeadlessDirector(320, 240)); }
  // Runs before the fixture's members are destroyed, so scenes that die in the reset still have a
  // journal to write to.
  void TearDown() override { d->reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) d->mainLoop(kDt);
  }
  Director* d = Director::getInstance();
  std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplaceSceneSwapsAtTheNextFrameInOrder) {
  d->runWithScene(JournalScene::create("a", &journal));
  // The first scene enters at once, without waiting for a frame; a replacement does wait, as the
  // empty journal below shows.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.onEnter", "a.didFinish"}));
  journal.clear();
  Scene* b = JournalScene::create("b", &journal);
  d->replaceScene(b);
  EXPECT_TRUE(journal.empty());
  EXPECT_NE(d->getRunningScene(), b);
  frames(1);
  EXPECT_EQ(d->getRunningScene(), b);
  // The old scene dies when the frame's autorelease pool drains.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.didStart", "a.onExit", "a.cleanup", "b.onEnter",
                                               "b.didFinish", "a.destroyed"}));
}

// Only the director holds a scene once its first frame is over, so the old
// scene dies as it leaves, before the new one enters.
TEST_F(DirectorTest, ASceneMayReplaceItselfFromItsOwnUpdate) {
  Scene* a = JournalScene::create("a", &journal);
  d->runWithScene(a);
  // The callback fires inside the first frame's tick, when the swap point of that frame has
  // passed, so "b" comes on in the second frame.
  a->scheduleOnce([&](float) { d->replaceScene(JournalScene::create("b", &journal)); }, 0.0f,
                  "leave");
  frames(1);
  journal.clear();
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.didStart", "a.onExit", "a.cleanup", "a.destroyed",
                                               "b.onEnter", "b.didFinish"}));
}

TEST_F(DirectorTest, ReplacingWithTheRunningSceneKeepsItOnStage) {
  Scene* a = JournalScene::create("a", &journal);
  d->runWithScene(a);
  frames(1);
  journal.clear();
  d->replaceScene(a);
  // Two frames give a pending swap time to happen, so the empty journal shows that none did: no
  // exit, cleanup or second entry.
  frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(d->getRunningScene(), a);
  EXPECT_TRUE(a->isRunning());
}

TEST_F(DirectorTest, FadeTransitionHandsOverAtTheEnd) {
  d->runWithScene(JournalScene::create("out", &journal));
  frames(1);
  journal.clear();
  Scene* in = JournalScene::create("in", &journal);
  auto* fade = TransitionFade::create(0.5f, in);
  d->replaceScene(fade);
  // The first frame brings the fade on and also ticks it, so it counts towards the 30. The old
  // scene has only been told that its exit began; its onExit comes later.
  frames(1);
  EXPECT_EQ(d->getRunningScene(), fade);
  EXPECT_EQ(journal, (std::vector<std::string>{"out.didStart", "in.onEnter"}));
  // First half: the colour thickens over the outgoing scene.
  frames(14);
  EXPECT_EQ(fade->getOverlayOpacity(), 255);
  frames(7);
  // The second half starts at frame 15, so at frame 22 it is 7/15 through and the opacity is 255 *
  // (1 - 7/15) = 136.
  EXPECT_NEAR(fade->getOverlayOpacity(), 136, 1);  // 22 of 30 frames
  frames(8);                                       // 30 frames: 0.5 s have passed
  EXPECT_EQ(d->getRunningScene(), fade);
  EXPECT_TRUE(fade->isFinished());
  // A finished fade is still the running scene; the incoming one takes its place at the start of
  // the next frame.
  frames(1);
  EXPECT_EQ(d->getRunningScene(), in);
  EXPECT_EQ(journal, (std::vector<std::string>{"out.didStart", "in.onEnter", "out.onExit",
                                               "in.didFinish", "out.cleanup", "out.destroyed"}));
  EXPECT_TRUE(d->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, FadeOverlayOpacityFollowsTheTwoHalves) {
  d->runWithScene(Scene::create());
  auto* fade = TransitionFade::create(1.0f, Scene::create(), Color3B(255, 0, 0));
  d->replaceScene(fade);
  std::vector<int> seen;
  // Samples a 60-frame fade at frames 15, 30, 45 and 60: half covered, full, half again, clear.
  // Half of 255 is 127.5, hence the tolerance of 1.
  for (int i = 0; i < 60; i += 15) {
    frames(15);
    seen.push_back(fade->getOverlayOpacity());
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 128, 1);
  EXPECT_EQ(seen[1], 255);
  EXPECT_NEAR(seen[2], 128, 1);
  EXPECT_EQ(seen[3], 0);
}

TEST_F(DirectorTest, FadeDrawsTheColourOverTheScreen) {
  d->setClearColor({1, 0, 0, 1});
  d->runWithScene(Scene::create());
  frames(1);
  // Pixels read as 0xAARRGGBB, so this is opaque red: the clear colour, seen through an empty
  // scene.
  EXPECT_EQ(test::frameCentrePixel(), 0xffff0000u);
  d->replaceScene(TransitionFade::create(1.0f, Scene::create(), Color3B(0, 0, 255)));
  frames(30);
  EXPECT_EQ(test::frameCentrePixel(), 0xff0000ffu);
  // Thirty frames finish the fade and one more puts the incoming scene on.
  frames(31);
  EXPECT_EQ(test::frameCentrePixel(), 0xffff0000u);
}

TEST_F(DirectorTest, IncomingSceneTimersRunDuringTheFade) {
  d->runWithScene(Scene::create());
  Scene* in = Scene::create();
  int fired = 0;
  in->scheduleOnce([&](float) { ++fired; }, 0.25f, "k");
  d->replaceScene(TransitionFade::create(0.5f, in));
  // 0.25 s is 15 frames. Checking at 14 and 16 leaves a frame on either side, so rounding in the
  // summed steps cannot upset the result.
  frames(14);
  EXPECT_EQ(fired, 0);
  frames(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, ReplacingDuringAFadeEndsItCleanly) {
  d->runWithScene(JournalScene::create("a", &journal));
  d->replaceScene(TransitionFade::create(0.5f, JournalScene::create("b", &journal)));
  frames(10);
  journal.clear();
  d->replaceScene(JournalScene::create("c", &journal));
  frames(1);
  // The interrupted fade first settles what it owes: "a" exits and "b" is told its entry finished.
  // Only then does "b" leave in the usual order, so both scenes get matched calls before "c"
  // enters.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.onExit", "b.didFinish", "a.cleanup",
                                               "a.destroyed", "b.didStart", "b.onExit", "b.cleanup",
                                               "b.destroyed", "c.onEnter", "c.didFinish"}));
}

TEST_F(DirectorTest, StoppedAnimationTicksNothing) {
  d->runWithScene(Scene::create());
  int ticks = 0;
  d->getScheduler()->schedule([&](float) { ++ticks; }, this, 0, false, "t");
  d->stopAnimation();
  frames(10);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(d->getTotalFrames(), 0u);
  d->startAnimation();
  frames(10);
  EXPECT_EQ(ticks, 10);
  // Unlike stopAnimation, a pause is seen here through the delta time, which becomes 0 while the
  // timer stays at 10 ticks. After resume the delta is one normal step, without the paused frames
  // added.
  d->pause();
  frames(5);
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(d->getDeltaTime(), 0.0f);
  d->resume();
  frames(1);
  EXPECT_EQ(d->getDeltaTime(), kDt);
}

TEST_F(DirectorTest, ResetDropsScenesTimersAndActions) {
  d->runWithScene(JournalScene::create("a", &journal));
  Node* n = Node::create();
  d->getRunningScene()->addChild(n);
  n->runAction(MoveBy::create(1, {1, 1}));
  d->setClearColor({1, 0, 0, 1});
  d->end();
  d->reset();
  EXPECT_EQ(d->getRunningScene(), nullptr);
  // No frame runs after runWithScene, so the reset itself has to let go of the scene.
  EXPECT_EQ(journal.back(), "a.destroyed");
  EXPECT_FALSE(d->isEndRequested());
  EXPECT_EQ(d->getClearColor(), Color4F(0, 0, 0, 1));
  // The action manager is ticked again after a reset.
  d->runWithScene(Scene::create());
  Node* m = Node::create();
  d->getRunningScene()->addChild(m);
  m->runAction(MoveTo::create(0.5f, {5, 5}));
  // 30 frames of 1/60 s cover the 0.5 s move, which must end exactly on its target.
  frames(30);
  EXPECT_EQ(m->getPosition(), Vec2(5, 5));
}

// A replay sends its input as a frame begins: it must land where the
// player's does, before a pending scene comes on and before anything ticks.
TEST_F(DirectorTest, FrameBeginRunsFirstInEachFrame) {
  Scene* a = JournalScene::create("a", &journal);
  d->runWithScene(a);
  Scene* b = JournalScene::create("b", &journal);
  // Scheduled before "b" is on stage, the timer waits for it to enter and then ticks in that same
  // frame.
  b->schedule([&](float) { journal.push_back("b.tick"); }, 0, "tick");
  d->setFrameBeginCallback([&] { journal.push_back("begin"); });
  journal.clear();
  d->replaceScene(b);
  frames(2);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"begin", "a.didStart", "a.onExit", "a.cleanup", "b.onEnter",
                                      "b.didFinish", "b.tick", "a.destroyed", "begin", "b.tick"}));
  // The value is clamped to 1 to 64 instead of being refused, and a reset puts it back to 1.
  d->setFramesPerShownFrame(0);
  EXPECT_EQ(d->getFramesPerShownFrame(), 1);
  d->setFramesPerShownFrame(1000);
  EXPECT_EQ(d->getFramesPerShownFrame(), 64);
  d->reset();
  EXPECT_EQ(d->getFramesPerShownFrame(), 1);
  // The reset has just logged the end of "b", so those entries must go before the silent frame is
  // checked.
  journal.clear();
  frames(1);
  EXPECT_TRUE(journal.empty()) << "a reset drops the hook";
}

}  // namespace
}  // namespace cf

/*
 * Runs actions on nodes without a window and checks the state they leave frame by frame. Each test
 * attaches actions to a node, then steps the Director's ActionManager directly with a fixed time
 * step, so results depend on the number of steps and not on the clock. The Director is shared by
 * all tests, so the fixture sets it up before and resets it after each one. A node has to be
 * entered before its actions advance. The last group covers ownership: an action that holds its
 * own target, released in five different ways.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Progressable.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/scene/Node.h"

namespace cf {
namespace {

// One step is a sixtieth of a second, so an action of 0.5 s takes 30 steps; the frame counts in
// these tests follow from that.
constexpr float kDt = 1.0f / 60.0f;

// Stands in for a progress bar and keeps each value it is given, in order, so a test can check how
// often it was driven as well as where it ended.
class ProgressNode : public Node, public Progressable {
 public:
  void setPercentage(float p) override { percentages.push_back(p); }
  std::vector<float> percentages;
};

class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(initHeadlessDirector(64, 64));
    node = RefPtr<Node>::adopt(new Node());
    node->onEnter();  // running, so actions are not paused
  }
  // The node is let go while the manager that holds its actions still exists; the Director is
  // reset last.
  void TearDown() override {
    node->onExit();
    node.reset();
    Director::getInstance()->reset();
  }
  ActionManager* am() { return Director::getInstance()->getActionManager(); }
  // Steps the action manager alone, so nothing else in the Director advances.
  void frames(int n) {
    for (int i = 0; i < n; ++i) am()->update(kDt);
  }
  RefPtr<Node> node;
};

// End values are compared with ==, so an action has to land on its target exactly, without
// leftover rounding from interpolation. After 29 frames it must still be running and short of the
// end; the 30th must both finish and remove it. The relative actions count from the state set in
// the loop: MoveBy goes from (1,2) to (4,6), RotateBy from 10 to 100.
TEST_F(ActionsTest, EndValuesAreExactOnTheLastFrame) {
  struct Case {
    const char* what;
    // A factory rather than a ready action, so each action is created just before it runs.
    std::function<Action*()> make;
    std::function<bool(const Node&)> atEnd;
  };
  const Case cases[] = {
      {"MoveTo",
       [] {
         return MoveTo::create(0.5f, {10.3f, -7.7f});
       },
       [](const Node& n) { return n.getPosition() == Vec2(10.3f, -7.7f); }},
      {"MoveBy",
       [] {
         return MoveBy::create(0.5f, {3, 4});
       },
       [](const Node& n) { return n.getPosition() == Vec2(4, 6); }},
      {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.37f, 2.5f); },
       [](const Node& n) { return n.getScaleX() == 0.37f && n.getScaleY() == 2.5f; }},
      {"FadeTo", [] { return FadeTo::create(0.5f, 77); },
       [](const Node& n) { return n.getOpacity() == 77; }},
      {"FadeOut", [] { return FadeOut::create(0.5f); },
       [](const Node& n) { return n.getOpacity() == 0; }},
      {"RotateBy", [] { return RotateBy::create(0.5f, 90); },
       [](const Node& n) { return n.getRotation() == 100.0f; }},
      {"EaseBackOut(MoveTo)",
       [] {
         return EaseBackOut::create(MoveTo::create(0.5f, {50, 0}));
       },
       [](const Node& n) { return n.getPosition() == Vec2(50, 0); }},
  };
  for (const Case& c : cases) {
    // Each case starts from the same state, because the previous one leaves its end values on the
    // shared node.
    node->setPosition(1, 2);
    node->setScale(1);
    node->setOpacity(200);
    node->setRotation(10);
    node->runAction(c.make());
    frames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.what << " ended early";
    EXPECT_FALSE(c.atEnd(*node)) << c.what;
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.what << " still running";
    EXPECT_TRUE(c.atEnd(*node)) << c.what;
  }
}

TEST_F(ActionsTest, FadeInReachesFullOpacityAndMidwayIsLinear) {
  node->setOpacity(0);
  node->runAction(FadeIn::create(1.0f));
  frames(30);
  // Half of 255 is 127.5, so rounding either way is accepted.
  EXPECT_NEAR(node->getOpacity(), 128, 1);
  frames(30);
  EXPECT_EQ(node->getOpacity(), 255);
}

// The timeline in frames: the move fills 1 to 30, the call happens on 30, the delay lasts to 45
// and the second move ends on 60. Checks sit one frame before and on a boundary to catch a step
// that starts or ends early.
TEST_F(ActionsTest, SequenceRunsInTurnAndCallsOnce) {
  int calls = 0;
  float xAtCall = -1;
  node->runAction(Sequence::create(MoveTo::create(0.5f, {30, 0}), CallFunc::create([&] {
                                     ++calls;
                                     xAtCall = node->getPositionX();
                                   }),
                                   DelayTime::create(0.25f), MoveBy::create(0.25f, {0, 10})));
  frames(29);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(xAtCall, 30.0f);  // the move finished before the call
  frames(15);
  // Summed float steps may pass 0.75 s by a hair, hence a tolerance instead of an exact zero.
  EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);  // the move has just begun
  frames(14);
  EXPECT_GT(node->getPositionY(), 0.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(1);
  EXPECT_EQ(node->getPosition(), Vec2(30, 10));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The shorter child finishes at frame 15 and must hold its end value while the scaling runs on to
// frame 60.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestChild) {
  auto* spawn = Spawn::create(MoveTo::create(0.25f, {10, 0}), ScaleTo::create(1.0f, 3.0f));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
  node->runAction(spawn);
  frames(15);
  EXPECT_EQ(node->getPositionX(), 10.0f);
  EXPECT_LT(node->getScale(), 3.0f);
  frames(45);
  EXPECT_EQ(node->getScale(), 3.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// 600 frames are 10 s, which is 20 rounds of 0.5 s. Time left over from a round has to go into the
// next one, or the rounds would drift and the count could fall short. The rotation shows the same
// across a restart: 1.5 rounds of 360 degrees give 540, not wrapped back to 180.
TEST_F(ActionsTest, RepeatForeverRestartsAndCarriesTime) {
  int calls = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
  frames(600);
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  auto* rotate = RepeatForever::create(RotateBy::create(1.0f, 360));
  node->runAction(rotate);
  frames(90);
  EXPECT_NEAR(node->getRotation(), 540.0f, 0.01f);
}

// The curve must be exact at both ends even though it passes 1 in between. The peak is sampled
// once per frame and can miss the true maximum slightly, hence the tolerance of 0.5.
TEST_F(ActionsTest, BackOutOvershootsThenSettles) {
  EXPECT_EQ(EaseBackOut::ease(0), 0.0f);
  EXPECT_EQ(EaseBackOut::ease(1), 1.0f);
  node->setPosition(0, 0);
  node->runAction(EaseBackOut::create(MoveTo::create(1.0f, {100, 0})));
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    peak = std::max(peak, node->getPositionX());
  }
  EXPECT_NEAR(peak, 110.0f, 0.5f);  // about 10 % past the end
  EXPECT_EQ(node->getPositionX(), 100.0f);
}

// The copy starts 15 frames after the original and from x 100, so shared time or a shared start
// position would show. When the original ends at 10 the copy is halfway, at 105, and it reaches
// 110 another 15 frames later.
TEST_F(ActionsTest, CloneIsIndependentAndKeepsTheTag) {
  auto* original = MoveBy::create(0.5f, {10, 0});
  original->setTag(7);
  auto* copy = original->clone();
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->getTag(), 7);
  RefPtr<Node> other = RefPtr<Node>::adopt(new Node());
  other->onEnter();
  other->setPosition(100, 0);
  node->runAction(original);
  frames(15);
  other->runAction(copy);
  frames(15);
  EXPECT_EQ(node->getPositionX(), 10.0f);
  EXPECT_EQ(other->getPositionX(), 105.0f);
  frames(15);
  EXPECT_EQ(other->getPositionX(), 110.0f);
  // A cloned sequence owns its own children.
  int calls = 0;
  // This sequence is never run itself. Both clones call the same lambda target, so 0.1 s, or 6
  // frames, must bring the count to exactly 2.
  auto* seq = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }));
  node->runAction(seq->clone());
  other->runAction(seq->clone());
  frames(6);
  EXPECT_EQ(calls, 2);
  other->onExit();
}

// Stopping a move leaves the node where it is, at 5 of 10, and the rotation beside it goes on to
// its full 90 degrees.
TEST_F(ActionsTest, TagsStopAndSeveralPerNode) {
  auto* a = MoveBy::create(1.0f, {10, 0});
  auto* b = RotateBy::create(1.0f, 90);
  a->setTag(1);
  b->setTag(2);
  node->runAction(a);
  node->runAction(b);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(node->getActionByTag(2), b);
  frames(30);
  node->stopActionByTag(1);
  EXPECT_EQ(node->getActionByTag(1), nullptr);
  frames(30);
  EXPECT_EQ(node->getPositionX(), 5.0f);
  EXPECT_EQ(node->getRotation(), 90.0f);
  // A repeating action does not end by itself, so an empty count afterwards is the work of
  // stopAllActions.
  node->runAction(RepeatForever::create(RotateBy::create(1.0f, 10)));
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The callback removes the very sequence that is executing it. The sequence must survive until
// that call returns and must then not go on to its second callback, although both take no time and
// would run in the same frame.
TEST_F(ActionsTest, CallFuncMayStopEverythingOnItsTarget) {
  int after = 0;
  node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                   CallFunc::create([&] { ++after; })));
  node->runAction(MoveBy::create(1.0f, {10, 0}));
  frames(5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Time spent paused is not made up: at one unit per frame the node stays at 30 through 30 paused
// frames and needs 30 more to reach 60.
TEST_F(ActionsTest, PausedTargetsHoldStill) {
  node->runAction(MoveBy::create(1.0f, {60, 0}));
  frames(30);
  node->pause();
  frames(30);
  EXPECT_EQ(node->getPositionX(), 30.0f);
  node->resume();
  frames(30);
  EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionsTest, ProgressFromToDrivesProgressableTargets) {
  RefPtr<ProgressNode> bar = RefPtr<ProgressNode>::adopt(new ProgressNode());
  bar->onEnter();
  bar->runAction(ProgressFromTo::create(0.5f, 100, 0));
  frames(30);
  ASSERT_EQ(bar->percentages.size(), 30u);
  // The first value sent is that of the first step, 100 - 100 / 30, about 96.7, and not the
  // starting 100.
  EXPECT_GT(bar->percentages.front(), 95.0f);
  EXPECT_EQ(bar->percentages.back(), 0.0f);
  node->runAction(ProgressFromTo::create(0.5f, 0, 100));  // not Progressable: ignored
  frames(30);
  bar->onExit();
}

// One null child refuses the whole sequence instead of being skipped, and the wrapping actions
// refuse a null inner action in the same way.
TEST_F(ActionsTest, BadArgumentsGiveNoAction) {
  EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(Sequence::create(DelayTime::create(1), static_cast<FiniteTimeAction*>(nullptr)),
            nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
}

// The node goes at the end of the block with its delay still pending. The 30 frames run well past
// the 0.1 s, so a callback left behind in the manager would have fired.
TEST_F(ActionsTest, ActionsOfADeletedNodeAreDropped) {
  int calls = 0;
  {
    RefPtr<Node> doomed = RefPtr<Node>::adopt(new Node());
    doomed->onEnter();
    doomed->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    doomed->onExit();
  }
  frames(30);
  EXPECT_EQ(calls, 0);
}

// A node kept alive only by its own action (a fade that ends by removing the
// node holds the node to the end): whichever way the manager lets go of the
// action, the node dies inside that call and removes its own actions from
// the manager, which must not lose the entry it is still working on.
class CountedNode : public Node {
 public:
  explicit CountedNode(int* deaths) : deaths_(deaths) {}
  ~CountedNode() override { ++*deaths_; }

 private:
  // Points at a counter owned by the test, which must outlive the node because the destructor
  // writes to it.
  int* deaths_;
};

// Four ways to drop an action from outside, and Finish, where it runs to its end and the manager
// drops it during an update.
enum class LetGo { StopAll, RemoveAll, StopOne, StopByTag, Finish };

class ActionHoldsItsTarget : public ActionsTest, public ::testing::WithParamInterface<LetGo> {};

TEST_P(ActionHoldsItsTarget, TheTargetDiesOnceWhenItsActionIsDropped) {
  int deaths = 0;
  // Raw pointers, so that the test itself does not keep the target or the action alive. Both
  // dangle after the switch and must not be used there.
  Node* target = nullptr;
  Action* action = nullptr;
  {
    RefPtr<Node> keep = RefPtr<Node>::adopt(new CountedNode(&deaths));
    target = keep.get();
    target->onEnter();
    // Capturing `keep` by value closes a ring: the manager holds the action, the action holds the
    // callback, and the callback holds the node the action runs on.
    action = Sequence::create(DelayTime::create(0.1f), CallFunc::create([keep] {}));
    action->setTag(7);
    target->runAction(action);
  }
  // Gives the manager a second entry, so the test can see that dropping the first leaves its
  // neighbour intact.
  node->runAction(MoveBy::create(1.0f, {60, 0}));
  AutoreleasePool::getInstance()->clear();  // the action is now the only owner
  switch (GetParam()) {
    case LetGo::StopAll:
      target->stopAllActions();
      break;
    case LetGo::RemoveAll:
      am()->removeAllActions();
      break;
    case LetGo::StopOne:
      target->stopAction(action);
      break;
    case LetGo::StopByTag:
      target->stopActionByTag(7);
      break;
    case LetGo::Finish:
      // Six frames cover the 0.1 s delay, so the callback runs and the sequence is complete.
      frames(6);
      break;
  }
  EXPECT_EQ(deaths, 1);
  // One more update makes the manager walk its entries again after the removal, where an entry
  // left in a bad state would show.
  frames(1);
  // removeAllActions takes the other node's move as well. In the remaining cases that move has run
  // for at most 7 of its 60 frames and must still be there.
  EXPECT_EQ(node->getNumberOfRunningActions(), GetParam() == LetGo::RemoveAll ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ActionHoldsItsTarget,
                         ::testing::Values(LetGo::StopAll, LetGo::RemoveAll, LetGo::StopOne,
                                           LetGo::StopByTag, LetGo::Finish));

}  // namespace
}  // namespace cf

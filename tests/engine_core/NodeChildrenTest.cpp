// A parent holds its children; the tree may change while the parent walks
// it (a child removing a sibling or itself), and no walk may then reach a
// freed node or drop a reference twice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace cf {
namespace {

enum class Walk { Enter, EnterDone, ExitStart, Exit, Cleanup, Draw };

// Logs the calls of one walk, and its own death, into a shared journal; when
// that walk reaches it, it may take a node off its parent.
class WalkedNode : public Node {
 public:
  WalkedNode(std::string name, Walk watched, std::vector<std::string>* journal)
      : name_(std::move(name)), watched_(watched), journal_(journal) {}
  ~WalkedNode() override { journal_->push_back(name_ + ".destroyed"); }
  void removeWhenWalked(Node* victim) { victim_ = victim; }

  void onEnter() override {
    Node::onEnter();
    reached(Walk::Enter, "onEnter");
  }
  void onEnterTransitionDidFinish() override {
    Node::onEnterTransitionDidFinish();
    reached(Walk::EnterDone, "didFinish");
  }
  void onExitTransitionDidStart() override {
    Node::onExitTransitionDidStart();
    reached(Walk::ExitStart, "didStart");
  }
  void onExit() override {
    Node::onExit();
    reached(Walk::Exit, "onExit");
  }
  void cleanup() override {
    Node::cleanup();
    reached(Walk::Cleanup, "cleanup");
  }
  void draw(Renderer*, const AffineTransform&, uint32_t) override { reached(Walk::Draw, "draw"); }

 private:
  void reached(Walk walk, const char* what) {
    if (walk != watched_) return;
    journal_->push_back(name_ + "." + what);
    if (Node* victim = std::exchange(victim_, nullptr)) victim->removeFromParentAndCleanup(false);
  }
  std::string name_;
  Walk watched_;
  std::vector<std::string>* journal_;
  Node* victim_ = nullptr;
};

void runWalk(Node* parent, Walk walk) {
  switch (walk) {
    case Walk::Enter:
      return parent->onEnter();
    case Walk::EnterDone:
      return parent->onEnterTransitionDidFinish();
    case Walk::ExitStart:
      return parent->onExitTransitionDidStart();
    case Walk::Exit:
      return parent->onExit();
    case Walk::Cleanup:
      return parent->cleanup();
    case Walk::Draw:
      return parent->visit(nullptr, AffineTransform::IDENTITY(), 0);
  }
}

struct SiblingCase {
  const char* name;
  Walk walk;
  std::vector<std::string> journal;
};

class SiblingRemovedDuringWalk : public ::testing::TestWithParam<SiblingCase> {
 protected:
  void TearDown() override { Director::getInstance()->reset(); }
};

// "a" takes "b" off the parent while the walk is at "a". The parent held the
// only reference to "b": it must outlive the walk, and die when it ends.
// Plain children before them make the walk's snapshot of a few children one
// of many (kept elsewhere).
TEST_P(SiblingRemovedDuringWalk, TheSiblingOutlivesTheWalk) {
  const SiblingCase& c = GetParam();
  for (std::size_t before : {0u, 30u}) {
    SCOPED_TRACE(before);
    std::vector<std::string> journal;
    RefPtr<Node> parent = RefPtr<Node>::adopt(new Node());
    for (std::size_t i = 0; i < before; ++i) parent->addChild(Node::create());
    auto a = RefPtr<WalkedNode>::adopt(new WalkedNode("a", c.walk, &journal));
    auto b = RefPtr<WalkedNode>::adopt(new WalkedNode("b", c.walk, &journal));
    parent->addChild(a.get());
    parent->addChild(b.get());
    a->removeWhenWalked(b.get());
    b.reset();
    if (c.walk == Walk::Exit) parent->onEnter();

    runWalk(parent.get(), c.walk);

    EXPECT_EQ(journal, c.journal);
    ASSERT_EQ(parent->getChildrenCount(), before + 1);
    EXPECT_EQ(parent->getChildren().back(), a.get());
    if (parent->isRunning()) parent->onExit();
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWalk, SiblingRemovedDuringWalk,
    ::testing::Values(
        // A child taken off the stage before its turn never enters it.
        SiblingCase{"Enter", Walk::Enter, {"a.onEnter", "b.destroyed"}},
        SiblingCase{"EnterDone", Walk::EnterDone, {"a.didFinish", "b.destroyed"}},
        // The walks that take the tree down still reach every child they
        // started with, so none is left running off stage.
        SiblingCase{"ExitStart", Walk::ExitStart, {"a.didStart", "b.didStart", "b.destroyed"}},
        SiblingCase{"Exit", Walk::Exit, {"a.onExit", "b.onExit", "b.destroyed"}},
        SiblingCase{"Cleanup", Walk::Cleanup, {"a.cleanup", "b.cleanup", "b.destroyed"}},
        SiblingCase{"Draw", Walk::Draw, {"a.draw", "b.draw", "b.destroyed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes itself off its parent when told it exits, as a node does that must
// never stay on a stage it has left.
class LeavesWhenExiting : public Node {
 public:
  explicit LeavesWhenExiting(int* deaths) : deaths_(deaths) {}
  ~LeavesWhenExiting() override { ++*deaths_; }
  void onExit() override {
    Node::onExit();
    if (!left_) {
      left_ = true;
      removeFromParent();
    }
  }

 private:
  int* deaths_;
  bool left_ = false;
};

// The parent's own removal and the child's nested one both reach the child;
// only one may drop the parent's reference, and the child must live through
// the cleanup that follows its exit.
TEST(NodeChildren, AChildLeavingWhileBeingRemovedIsReleasedOnce) {
  int deaths = 0;
  RefPtr<Node> parent = RefPtr<Node>::adopt(new Node());
  {
    auto child = RefPtr<LeavesWhenExiting>::adopt(new LeavesWhenExiting(&deaths));
    parent->addChild(child.get());
  }
  parent->onEnter();
  parent->removeChild(parent->getChildren().front(), true);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(parent->getChildren().empty());
  parent->onExit();
  Director::getInstance()->reset();
}

// A tree let go after its cleanup has nothing left to drop; a node given a
// timer, update, action or pause after that cleanup still takes it along
// when it dies.
TEST(NodeChildren, WhatFollowsACleanupDiesWithTheNode) {
  const std::pair<const char*, std::function<void(Node*)>> cases[] = {
      {"nothing", [](Node*) {}},
      {"timer", [](Node* n) { n->schedule([](float) {}, 1.0f, "k"); }},
      {"update", [](Node* n) { n->scheduleUpdate(); }},
      {"action", [](Node* n) { n->runAction(MoveBy::create(1.0f, Vec2(1, 0))); }},
      {"pause", [](Node* n) { n->pause(); }},
  };
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  ActionManager* actions = Director::getInstance()->getActionManager();
  for (const auto& [what, again] : cases) {
    RefPtr<Node> parent = RefPtr<Node>::adopt(new Node());
    auto child = RefPtr<Node>::adopt(new Node());
    parent->addChild(child.get());
    parent->cleanup();
    child->onEnter();  // on stage again, so what it is given runs
    again(child.get());
    const Node* gone = child.get();
    child.reset();
    parent.reset();
    EXPECT_FALSE(scheduler->isScheduled("k", const_cast<Node*>(gone))) << what;
    EXPECT_FALSE(scheduler->isTargetPaused(const_cast<Node*>(gone))) << what;
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(gone), 0u) << what;
    // A stale update or action would run on the freed node here.
    scheduler->update(1.0f / 60);
  }
  Director::getInstance()->reset();
}

}  // namespace
}  // namespace cf

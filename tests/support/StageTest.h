/*
 * Feeds made-up touches into the process-wide input system, so a test can compare what its
 * listeners heard, in order. tap and drag send the touches, and listeners from recorder append to
 * log. A test adds those listeners to dispatcher() itself.
 */
#pragma once
// Shared set-up for tests of input on a stage: a running scene on a headless director
// and listeners that write what they receive into a log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cf::test {

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(initHeadlessDirector(480, 320));
    InputSystem::reset();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(scene->isRunning());
  }
  void TearDown() override {
    InputSystem::reset();
    Director::getInstance()->reset();
    // Last, so that anything autoreleased during the resets above goes too.
    AutoreleasePool::getInstance()->clear();
  }

  EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }

  // A node covering `rect` of its parent's space.
  static Node* box(Node* parent, const Rect& rect, int z = 0) {
    Node* n = Node::create();
    n->setPosition(rect.origin);
    n->setContentSize(rect.size);
    parent->addChild(n, z);
    return n;
  }

  static bool hits(Touch* t, Event* e) {
    Node* n = e->getCurrentTarget();
    Vec2 p = n->convertToNodeSpace(t->getLocation());
    // Edges count as inside: on a 10 x 10 node, (10, 10) hits and (10.1, 5) does not.
    return p.x >= 0 && p.y >= 0 && p.x <= n->getContentSize().width &&
           p.y <= n->getContentSize().height;
  }

  // Logs "<name>:began" etc.; began claims when the touch is inside the node.
  EventListenerTouchOneByOne* recorder(const std::string& name, bool swallow,
                                       bool claimOnHit = true) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // Captures the fixture, so the listener must not be called once the test object is gone.
    l->onTouchBegan = [this, name, claimOnHit](Touch* t, Event* e) {
      log.push_back(name + ":began");
      // The log gets its entry even when the touch is refused. Without a target node there is
      // nothing to miss, so claimOnHit alone decides.
      return claimOnHit && (e->getCurrentTarget() == nullptr || hits(t, e));
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
    return l;
  }

  void tap(const Vec2& p, int id = 0) {
    InputSystem::dispatchTouchBegan(id, p);
    InputSystem::dispatchTouchEnded(id, p);
  }
  void drag(const Vec2& from, const Vec2& to, int steps = 4, int id = 0) {
    InputSystem::dispatchTouchBegan(id, from);
    // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the last already reaches
    // `to`; 0 steps sends none.
    for (int i = 1; i <= steps; ++i)
      InputSystem::dispatchTouchMoved(id, from + (to - from) * (static_cast<float>(i) / steps));
    InputSystem::dispatchTouchEnded(id, to);
  }

  Scene* scene = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace cf::test

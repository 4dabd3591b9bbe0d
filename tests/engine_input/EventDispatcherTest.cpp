/*
 * Sends made-up touches, keys and scrolls through the input system and compares what the listeners
 * recorded with the expected sequence. Most tests put boxes on the fixture's scene, attach
 * listeners that add "name:phase" to the shared log, then send a gesture; the log has to be
 * cleared before the next one is judged. The answer to the began call decides the rest of a touch:
 * a listener that claims it gets the later phases, and one that also swallows it hides it from
 * those behind. Other tests cover delivery order, pausing, listener lifetime and changes made
 * during delivery.
 */
#include "engine/input/EventDispatcher.h"
#include "tests/support/StageTest.h"

namespace cf::test {
namespace {

using DispatchTest = StageTest;

// Two overlapping controls, the front one drawn later; one gesture through
// both: began, moved, ended at the same point.
TEST_F(DispatchTest, ClaimingAndSwallowingBetweenOverlappingListeners) {
  struct Case {
    const char* what;
    // Claiming means returning true from the began callback; swallowing is a setting of the
    // listener and takes effect only together with a claim. The cases below fill these fields by
    // position, so their order must not change.
    bool frontClaims, frontSwallows, backClaims;
    Log expected;
  };
  const Case cases[] = {
      {"front claims and swallows: back sees nothing",
       true,
       true,
       true,
       {"front:began", "front:moved", "front:ended"}},
      {"front claims without swallowing: both follow the touch",
       true,
       false,
       true,
       {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
      {"front refuses: a swallowing listener that did not claim hides nothing",
       false,
       true,
       true,
       {"front:began", "back:began", "back:moved", "back:ended"}},
      {"nobody claims: only the began calls", false, true, false, {"front:began", "back:began"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // The boxes cover 0 to 100 and 50 to 150 on both axes, so the touch at (75, 75) and its move
    // to (76, 76) lie in both.
    Node* back = box(scene, Rect(0, 0, 100, 100), 0);
    Node* front = box(scene, Rect(50, 50, 100, 100), 1);
    // The back listener is registered first and still hears the touch second, because the order
    // follows the drawing of the nodes.
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("back", true, c.backClaims),
                                                         back);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        recorder("front", c.frontSwallows, c.frontClaims), front);
    InputSystem::dispatchTouchBegan(0, Vec2(75, 75));
    InputSystem::dispatchTouchMoved(0, Vec2(76, 76));
    InputSystem::dispatchTouchEnded(0, Vec2(76, 76));
    EXPECT_EQ(log, c.expected);
    // Takes this case's boxes off the stage so that their listeners do not hear the touches of the
    // next case.
    back->removeFromParent();
    front->removeFromParent();
  }
}

// Listeners that never claim, so each records its place in the order.
TEST_F(DispatchTest, OrderIsFixedNegativeThenFrontMostNodeThenFixedPositive) {
  Node* parent = box(scene, Rect(0, 0, 10, 10));
  Node* behind = box(parent, Rect(0, 0, 10, 10), -1);  // drawn before its parent
  Node* first = box(parent, Rect(0, 0, 10, 10), 0);
  Node* second = box(parent, Rect(0, 0, 10, 10), 0);  // same z, arrives later: in front
  Node* top = box(parent, Rect(0, 0, 10, 10), 5);
  Node* global = box(behind, Rect(0, 0, 10, 10));  // deep down, but global z wins
  global->setGlobalZOrder(1);
  Node* sibling = box(scene, Rect(0, 0, 10, 10), -3);  // behind the whole parent subtree

  // These listeners are set to swallow but never claim, so one touch runs through the whole list
  // and records it in full.
  auto add = [&](const std::string& name, Node* node) {
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, true, false), node);
  };
  auto addFixed = [&](const std::string& name, int priority) {
    dispatcher()->addEventListenerWithFixedPriority(recorder(name, true, false), priority);
  };
  // Registration order is deliberately unrelated to the expected order.
  addFixed("fixed+7", 7);
  add("first", first);
  add("sibling", sibling);
  addFixed("fixed-1", -1);
  add("behind", behind);
  add("top", top);
  addFixed("fixed+2", 2);
  add("parent", parent);
  add("global", global);
  add("second", second);
  addFixed("fixed-5", -5);

  InputSystem::dispatchTouchBegan(0, Vec2(5, 5));
  // Traced: fixed -5 and -1 come first, then the nodes from front to back. The global z of 1 puts
  // "global" ahead, then z 5, then the two at z 0 with the later one in front, then the parent,
  // its child at -1, and the scene's child at -3. Fixed 2 and 7 close the list.
  const Log expected = {"fixed-5:began", "fixed-1:began", "global:began", "top:began",
                        "second:began",  "first:began",   "parent:began", "behind:began",
                        "sibling:began", "fixed+2:began", "fixed+7:began"};
  EXPECT_EQ(log, expected);

  // Reordering a sibling changes the order on the next touch.
  log.clear();
  // Raises this node from z 0 to 10, past the 5 of "top", so the sorted order has to be worked out
  // again.
  first->setLocalZOrder(10);
  // Nobody claimed touch 0, so its end adds nothing to the log. The new touch therefore fills it
  // from index 0: two fixed listeners, then the nodes from index 2.
  InputSystem::dispatchTouchEnded(0, Vec2(5, 5));
  InputSystem::dispatchTouchBegan(1, Vec2(5, 5));
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[2], "global:began");
  EXPECT_EQ(log[3], "first:began");
  EXPECT_EQ(log[4], "top:began");
}

TEST_F(DispatchTest, PausedDisabledAndOffStageListenersAreSkipped) {
  Node* parent = box(scene, Rect(0, 0, 100, 100));
  Node* child = box(parent, Rect(0, 0, 100, 100));
  auto* pl = recorder("parent", false, false);
  auto* cl = recorder("child", false, false);
  dispatcher()->addEventListenerWithSceneGraphPriority(pl, parent);
  dispatcher()->addEventListenerWithSceneGraphPriority(cl, child);
  // Clears the log, taps, and returns a copy, so each check sees one tap only. The listeners
  // refuse the touch, so an entry is always a began call.
  auto began = [&] {
    log.clear();
    tap(Vec2(10, 10));
    return log;
  };

  EXPECT_EQ(began(), (Log{"child:began", "parent:began"}));
  // Without the second argument the pause stops at the node itself, and its child goes on hearing
  // touches. Passing true, as below, takes in the whole subtree.
  dispatcher()->pauseEventListenersForTarget(parent);
  EXPECT_EQ(began(), (Log{"child:began"}));
  dispatcher()->pauseEventListenersForTarget(parent, true);
  EXPECT_EQ(began(), Log{});
  dispatcher()->resumeEventListenersForTarget(parent, true);
  EXPECT_EQ(began(), (Log{"child:began", "parent:began"}));

  // The node's own pause and resume reach its listeners.
  child->pause();
  EXPECT_EQ(began(), (Log{"parent:began"}));
  child->resume();
  // Disabling acts on the one listener, while pausing goes through the node. Each has to be undone
  // by its own counterpart.
  cl->setEnabled(false);
  EXPECT_EQ(began(), (Log{"parent:began"}));
  cl->setEnabled(true);

  // Off stage nothing arrives; back on stage the listeners are live again.
  RefPtr<Node> keep(parent);
  parent->removeFromParentAndCleanup(false);
  EXPECT_EQ(began(), Log{});
  scene->addChild(parent);
  EXPECT_EQ(began(), (Log{"child:began", "parent:began"}));

  // A listener added to a node that is not on stage waits for onEnter.
  RefPtr<Node> later(Node::create());
  // The node is made without the box helper, so it needs a size of its own to have an area that a
  // touch can hit.
  later->setContentSize(Size(100, 100));
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("later", false, false),
                                                       later.get());
  EXPECT_EQ(began(), (Log{"child:began", "parent:began"}));
  // At z 9 it is in front of the parent subtree, so its listener comes first although it was
  // registered last.
  scene->addChild(later.get(), 9);
  EXPECT_EQ(began(), (Log{"later:began", "child:began", "parent:began"}));
}

TEST_F(DispatchTest, ListenersDieWithTheirNode) {
  // Counts are compared with this start value, so listeners that the stage may already have do not
  // matter.
  const std::size_t before = dispatcher()->getListenerCount();
  Node* parent = box(scene, Rect(0, 0, 100, 100));
  Node* child = box(parent, Rect(0, 0, 100, 100));
  // This reference keeps the listener alive after its node has died, so that its state can still
  // be read below.
  RefPtr<EventListenerTouchOneByOne> l(recorder("child", true));
  dispatcher()->addEventListenerWithSceneGraphPriority(l.get(), child);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("parent", true), parent);
  EXPECT_EQ(dispatcher()->getListenerCount(), before + 2);
  EXPECT_TRUE(l->isRegistered());

  parent->removeFromParent();
  AutoreleasePool::getInstance()->clear();  // the last references go: both nodes die
  EXPECT_EQ(dispatcher()->getListenerCount(), before);
  EXPECT_FALSE(l->isRegistered());
  // The link to the node is cleared along with the registration, so a listener that is still held
  // does not point at a destroyed node.
  EXPECT_EQ(l->getAssociatedNode(), nullptr);
  tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, ClonesShareCallbacksButNotRegistration) {
  Node* a = box(scene, Rect(0, 0, 100, 100));
  Node* b = box(scene, Rect(200, 0, 100, 100));
  std::vector<Node*> targets;
  auto* original = EventListenerTouchOneByOne::create();
  original->setSwallowTouches(true);
  // Both listeners run this same callback. It tests the touch against the event's current target,
  // so each claims only touches on its own node; the boxes lie at x 0 to 100 and 200 to 300.
  original->onTouchBegan = [&](Touch* t, Event* e) { return hits(t, e); };
  original->onTouchEnded = [&](Touch*, Event* e) { targets.push_back(e->getCurrentTarget()); };
  dispatcher()->addEventListenerWithSceneGraphPriority(original, a);

  EventListenerTouchOneByOne* copy = original->clone();
  EXPECT_FALSE(copy->isRegistered());
  // The clone takes over the swallow setting but not the registration, so it needs an add call of
  // its own before it hears anything.
  EXPECT_TRUE(copy->isSwallowTouches());
  dispatcher()->addEventListenerWithSceneGraphPriority(copy, b);

  tap(Vec2(50, 50));
  tap(Vec2(250, 50));
  EXPECT_EQ(targets, (std::vector<Node*>{a, b}));

  // Pausing or removing one leaves the other alone.
  targets.clear();
  dispatcher()->pauseEventListenersForTarget(a);
  tap(Vec2(50, 50));
  tap(Vec2(250, 50));
  dispatcher()->removeEventListener(original);
  tap(Vec2(250, 50));
  // With the first node paused its tap reaches nobody and the second tap gives b; after the
  // original is removed the third gives b again.
  EXPECT_EQ(targets, (std::vector<Node*>{b, b}));
  // A listener can be registered only once.
  dispatcher()->addEventListenerWithSceneGraphPriority(copy, a);
  // Adding a registered listener again changes nothing: it stays with its first node and does not
  // move to the new one.
  EXPECT_EQ(copy->getAssociatedNode(), b);
}

TEST_F(DispatchTest, ListenersMayChangeTheListWhileAnEventIsDelivered) {
  Node* back = box(scene, Rect(0, 0, 100, 100), 0);
  Node* front = box(scene, Rect(0, 0, 100, 100), 1);

  // The front listener removes itself while claiming, then removes the back
  // one and adds a new listener: the rest of this touch goes nowhere, and only
  // the new listener sees the next touch.
  auto* backL = recorder("back", false);
  dispatcher()->addEventListenerWithSceneGraphPriority(backL, back);
  auto* self = EventListenerTouchOneByOne::create();
  // Three changes happen inside one began call. The back listener loses its turn in the touch
  // being delivered, and the added one gets none until the next touch. The true returned here
  // claims for a listener that is already removed, so no ended call follows.
  self->onTouchBegan = [&, self](Touch*, Event*) {
    log.push_back("self:began");
    dispatcher()->removeEventListener(self);
    dispatcher()->removeEventListener(backL);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("added", false), back);
    return true;
  };
  self->onTouchEnded = [&](Touch*, Event*) { log.push_back("self:ended"); };
  dispatcher()->addEventListenerWithSceneGraphPriority(self, front);

  tap(Vec2(10, 10));
  EXPECT_EQ(log, (Log{"self:began"}));
  log.clear();
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (Log{"added:began", "added:ended"}));

  // A node removed (and destroyed) by its own listener's callback.
  log.clear();
  Node* doomed = box(scene, Rect(0, 0, 100, 100), 2);
  auto* kill = EventListenerTouchOneByOne::create();
  // Clearing the pool inside the callback can destroy the node while its own listener is still
  // running, so delivery has to survive the loss of both. The touch then goes on to the listener
  // behind, and the claim returned here brings no further calls.
  kill->onTouchBegan = [&](Touch*, Event* e) {
    e->getCurrentTarget()->removeFromParent();
    AutoreleasePool::getInstance()->clear();
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(kill, doomed);
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (Log{"added:began", "added:ended"}));
}

TEST_F(DispatchTest, AllAtOnceGetsTheTouchesNoOneSwallowed) {
  Node* button = box(scene, Rect(0, 0, 100, 100), 1);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("button", true), button);
  std::vector<std::pair<std::string, std::vector<int>>> got;
  auto* all = EventListenerTouchAllAtOnce::create();
  // Makes a callback for one phase. The phase name is copied into it because the argument is gone
  // by the time the callback runs; the result list is shared by reference.
  auto record = [&](const std::string& what) {
    return [&, what](const std::vector<Touch*>& ts, Event*) {
      std::vector<int> ids;
      for (Touch* t : ts) ids.push_back(t->getID());
      got.emplace_back(what, ids);
    };
  };
  all->onTouchesBegan = record("began");
  all->onTouchesMoved = record("moved");
  all->onTouchesEnded = record("ended");
  dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

  InputSystem::dispatchTouchBegan(1, Vec2(50, 50));   // on the button: swallowed
  InputSystem::dispatchTouchBegan(2, Vec2(300, 50));  // beside it
  InputSystem::dispatchTouchMoved(1, Vec2(55, 50));
  InputSystem::dispatchTouchMoved(2, Vec2(305, 50));
  InputSystem::dispatchTouchEnded(1, Vec2(55, 50));
  InputSystem::dispatchTouchEnded(2, Vec2(305, 50));
  using G = std::vector<std::pair<std::string, std::vector<int>>>;
  // Six calls give three entries. Touch 1 was swallowed when it began, so its move and end stay
  // hidden too, even though this listener takes the touches in a separate way.
  EXPECT_EQ(got, (G{{"began", {2}}, {"moved", {2}}, {"ended", {2}}}));

  // Several touches in one event: the swallowed one is taken out.
  got.clear();
  // Builds the event by hand to have two touches in one delivery, at x 10 on the button and at x
  // 400 beside it. The event holds pointers, so both touches must live until the last dispatch.
  Touch t1, t2;
  t1.setTouchInfo(7, Vec2(10, 10));
  t2.setTouchInfo(8, Vec2(400, 10));
  EventTouch ev;
  ev.setEventCode(EventTouch::EventCode::BEGAN);
  ev.setTouches({&t1, &t2});
  dispatcher()->dispatchEvent(&ev);
  EXPECT_EQ(got, (G{{"began", {8}}}));
  // Cancels both touches while they still exist, closing the gesture that the began event opened.
  ev.setEventCode(EventTouch::EventCode::CANCELLED);
  dispatcher()->dispatchEvent(&ev);
}

TEST_F(DispatchTest, TouchTracksStartPreviousAndDelta) {
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  // Without a claim the ended callback would not be called and nothing would be recorded.
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchEnded = [&](Touch* t, Event*) {
    seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
  };
  dispatcher()->addEventListenerWithFixedPriority(l, -1);
  InputSystem::dispatchTouchBegan(3, Vec2(10, 10));
  InputSystem::dispatchTouchMoved(3, Vec2(20, 15));
  InputSystem::dispatchTouchEnded(3, Vec2(25, 30));
  // The start stays at (10, 10), while the previous place is that of the last move. The delta is
  // measured from there: 25 - 20 and 30 - 15 give (5, 15), not the distance from the start.
  EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(10, 10), Vec2(20, 15), Vec2(25, 30), Vec2(5, 15)}));
  // An ended touch has to leave the input system's own list, or its number would stay taken.
  EXPECT_EQ(InputSystem::getActiveTouchCount(), 0u);
}

TEST_F(DispatchTest, KeyboardAndMouseFollowTheSameOrderAndStopPropagation) {
  Log keys;
  auto keyListener = [&](const std::string& name, bool stop) {
    auto* k = EventListenerKeyboard::create();
    // The name and the stop flag are copied because the callback outlives the call that made it;
    // only the shared list is taken by reference.
    k->onKeyReleased = [&keys, name, stop](EventKeyboard::KeyCode code, Event* e) {
      keys.push_back(name + (code == EventKeyboard::KeyCode::KEY_BACK ? ":back" : ":other"));
      if (stop) e->stopPropagation();
    };
    return k;
  };
  Node* front = box(scene, Rect(0, 0, 1, 1), 1);
  dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("scene", false), scene);
  dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("front", false), front);
  dispatcher()->addEventListenerWithFixedPriority(keyListener("late", false), 3);
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);  // presses are not released
  // Releasing escape is recorded as the back key: the listeners get KEY_BACK although KEY_ESCAPE
  // was sent. The press on the line above adds nothing, since only the release callback is set.
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_ESCAPE, false);
  EXPECT_EQ(keys, (Log{"front:back", "scene:back", "late:back"}));

  keys.clear();
  dispatcher()->addEventListenerWithFixedPriority(keyListener("stopper", true), -2);
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_A, false);
  // At priority -2 the stopper runs ahead of the nodes and of the late listener, so stopping there
  // silences the three that answered before.
  EXPECT_EQ(keys, (Log{"stopper:other"}));

  std::vector<std::pair<float, Vec2>> scrolls;
  auto* m = EventListenerMouse::create();
  m->onMouseScroll = [&](EventMouse* e) {
    scrolls.emplace_back(e->getScrollY(), e->getLocation());
  };
  dispatcher()->addEventListenerWithFixedPriority(m, 1);
  InputSystem::dispatchScroll(-2, Vec2(30, 40));
  // The scroll amount keeps its sign, and the event carries the pointer position along with it.
  EXPECT_EQ(scrolls, (std::vector<std::pair<float, Vec2>>{{-2.0f, Vec2(30, 40)}}));
}

}  // namespace
}  // namespace cf::test

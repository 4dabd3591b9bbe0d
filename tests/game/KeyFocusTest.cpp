// The keys' focus over a screen's controls: which controls it walks, in what
// order, and that Enter taps the focused one the way a finger does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/KeyFocus.h"
#include "tests/support/ScopedDirector.h"
#include "tests/support/StageTest.h"

namespace cf::test {
namespace {

using K = EventKeyboard::KeyCode;

class KeyFocusTest : public StageTest {
 protected:
  // A control named `name` over `rect`, logging the taps that end on it.
  Node* control(const std::string& name, const Rect& rect, Node* parent = nullptr) {
    Node* n = Node::create();
    n->setName(name);
    n->setPosition(rect.origin);
    n->setContentSize(rect.size);
    (parent ? parent : scene)->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [n](Touch* t, Event*) {
      const Vec2 p = n->convertToNodeSpace(t->getLocation());
      return p.x >= 0 && p.y >= 0 && p.x <= n->getContentSize().width &&
             p.y <= n->getContentSize().height;
    };
    l->onTouchEnded = [this, name](Touch*, Event*) { taps.push_back(name); };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    return n;
  }
  KeyFocus* focus(KeyFocus::Filter filter = nullptr) {
    KeyFocus* f = KeyFocus::create(std::move(filter));
    scene->addChild(f, kKeyFocusZ);
    return f;
  }
  static std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) out.push_back(n->getName());
    return out;
  }
  static std::string focused(const KeyFocus* f) {
    return f->getFocused() ? f->getFocused()->getName() : "";
  }

  ScopedDirector director;
  std::vector<std::string> taps;
};

TEST_F(KeyFocusTest, WalksShownControlsOnScreenInReadingOrder) {
  control("right", {300, 205, 60, 40});  // same row as "left": centres 10 points apart
  control("left", {40, 195, 60, 40});
  control("bottom", {200, 20, 60, 40});
  control("hidden", {200, 120, 60, 40})->setVisible(false);
  Node* parent = Node::create();
  parent->setVisible(false);
  scene->addChild(parent);
  control("under hidden parent", {200, 120, 60, 40}, parent);
  control("off screen", {600, 120, 60, 40});
  control("dimming", {0, 0, 480, 320});  // a layer over the window, no control
  control("paused", {100, 120, 60, 40});
  scene->getEventDispatcher()->pauseEventListenersForTarget(scene->getChildByName("paused"));
  control("refused", {380, 120, 60, 40});
  KeyFocus* f = focus([](const Node* n) { return n->getName() != "refused"; });
  EXPECT_EQ(names(f->controls()), (std::vector<std::string>{"left", "right", "bottom"}));
}

TEST_F(KeyFocusTest, TabAndArrowsStepRoundShiftTabBack) {
  control("a", {40, 200, 60, 40});
  control("b", {200, 200, 60, 40});
  control("c", {360, 200, 60, 40});
  KeyFocus* f = focus();
  EXPECT_EQ(focused(f), "");
  const struct {
    std::vector<K> keys;  // pressed (and released) in turn from no focus
    std::string expected;
  } cases[] = {
      {{K::KEY_TAB}, "a"},
      {{K::KEY_TAB, K::KEY_TAB, K::KEY_TAB}, "c"},
      {{K::KEY_TAB, K::KEY_TAB, K::KEY_TAB, K::KEY_TAB}, "a"},  // round
      {{K::KEY_RIGHT_ARROW, K::KEY_DOWN_ARROW}, "b"},
      {{K::KEY_LEFT_ARROW}, "c"},  // back from nothing: the last
      {{K::KEY_TAB, K::KEY_UP_ARROW}, "c"},
  };
  for (const auto& c : cases) {
    f->clear();
    for (K k : c.keys) {
      f->onKey(k, true);
      f->onKey(k, false);
    }
    EXPECT_EQ(focused(f), c.expected) << c.keys.size() << " keys to " << c.expected;
  }
  f->clear();
  f->onKey(K::KEY_TAB, true);
  f->onKey(K::KEY_SHIFT, true);
  f->onKey(K::KEY_TAB, true);
  EXPECT_EQ(focused(f), "c");
  f->onKey(K::KEY_SHIFT, false);
  f->onKey(K::KEY_TAB, true);
  EXPECT_EQ(focused(f), "a");
}

TEST_F(KeyFocusTest, EnterAndSpaceTapTheFocusedControlOnlyAndLetAFingerBe) {
  control("a", {40, 200, 60, 40});
  Node* b = control("b", {200, 200, 60, 40});
  KeyFocus* f = focus();
  EXPECT_FALSE(f->onKey(K::KEY_ENTER, true));  // nothing focused: the screen's own key
  EXPECT_TRUE(taps.empty());

  // A finger held elsewhere keeps its touch through the key's tap.
  InputSystem::dispatchTouchBegan(0, {60, 210});
  f->onKey(K::KEY_TAB, true);
  f->onKey(K::KEY_TAB, true);
  EXPECT_TRUE(f->onKey(K::KEY_ENTER, true));
  EXPECT_TRUE(f->onKey(K::KEY_SPACE, true));
  EXPECT_EQ(taps, (std::vector<std::string>{"b", "b"}));
  EXPECT_EQ(InputSystem::getActiveTouchCount(), 1u);
  InputSystem::dispatchTouchEnded(0, {60, 210});
  EXPECT_EQ(taps, (std::vector<std::string>{"b", "b", "a"}));

  // A control that goes loses the focus; Enter then taps nothing.
  b->setVisible(false);
  EXPECT_EQ(focused(f), "");
  EXPECT_FALSE(f->onKey(K::KEY_ENTER, true));
  EXPECT_EQ(taps.size(), 3u);
}

}  // namespace
}  // namespace cf::test

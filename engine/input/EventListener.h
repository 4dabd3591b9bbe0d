#pragma once
// Listeners receive input from the event dispatcher. A listener is retained by
// the dispatcher while registered; it keeps a non-owning pointer to the node
// it was registered for and is dropped when that node dies.
//
// Callbacks are public std::function members, set before registering:
//   auto* l = EventListenerTouchOneByOne::create();
//   l->setSwallowTouches(true);
//   l->onTouchBegan = [](Touch* t, Event* e) { return hit(t, e->getCurrentTarget()); };
//   node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace cf {

class Node;
class EventDispatcher;

class EventListener : public Ref {
 public:
  enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, CUSTOM };

  Type getType() const { return type_; }
  // True when the listener has the callbacks it needs to be registered.
  virtual bool checkAvailable() = 0;
  // A new, unregistered listener with the same callbacks and settings
  // (autoreleased).
  virtual EventListener* clone() = 0;

  // A disabled listener stays registered but receives nothing.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isPaused() const { return paused_; }
  bool isRegistered() const { return registered_; }
  // The node of a scene-graph listener, else null.
  Node* getAssociatedNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

  // For containers that must see touches before their own content (page and
  // scroll views): the listener ranks just in front of the node's front-most
  // descendant instead of at the node itself. Scene-graph listeners only.
  void setPriorityAboveChildren(bool above) { aboveChildren_ = above; }
  bool isPriorityAboveChildren() const { return aboveChildren_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}
  // Copies the settings a clone shares with its original.
  void copySettingsTo(EventListener* other) const {
    other->enabled_ = enabled_;
    other->aboveChildren_ = aboveChildren_;
  }

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool paused_ = false;
  bool registered_ = false;
  bool aboveChildren_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  unsigned serial_ = 0;  // registration order, for stable ranking
};

// Each touch on its own. A touch is claimed only when onTouchBegan returns
// true; its moved, ended and cancelled calls then go to the claiming
// listeners only. A swallowing listener that claims a touch hides it from
// every listener after it, all-at-once ones included.
class EventListenerTouchOneByOne : public EventListener {
 public:
  using BeganCallback = std::function<bool(Touch*, Event*)>;
  using TouchCallback = std::function<void(Touch*, Event*)>;

  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  bool init() { return true; }

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  // Touches claimed and not yet ended.
  std::size_t getClaimedTouchCount() const { return claimed_.size(); }

  bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }
  EventListenerTouchOneByOne* clone() override;

  BeganCallback onTouchBegan;
  TouchCallback onTouchMoved;
  TouchCallback onTouchEnded;
  TouchCallback onTouchCancelled;

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::vector<RefPtr<Touch>> claimed_;
};

// Every touch of an event that no swallowing one-by-one listener took.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;

  static EventListenerTouchAllAtOnce* create();
  EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
  bool init() { return true; }

  bool checkAvailable() override {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
  }
  EventListenerTouchAllAtOnce* clone() override;

  TouchesCallback onTouchesBegan;
  TouchesCallback onTouchesMoved;
  TouchesCallback onTouchesEnded;
  TouchesCallback onTouchesCancelled;
};

// Mouse buttons, motion and the scroll wheel; locations are world points.
class EventListenerMouse : public EventListener {
 public:
  using MouseCallback = std::function<void(EventMouse*)>;

  static EventListenerMouse* create();
  EventListenerMouse() : EventListener(Type::MOUSE) {}
  bool init() { return true; }

  bool checkAvailable() override { return true; }
  EventListenerMouse* clone() override;

  MouseCallback onMouseDown;
  MouseCallback onMouseUp;
  MouseCallback onMouseMove;
  MouseCallback onMouseScroll;
};

class EventListenerKeyboard : public EventListener {
 public:
  using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

  static EventListenerKeyboard* create();
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
  bool init() { return true; }

  bool checkAvailable() override { return onKeyPressed || onKeyReleased; }
  EventListenerKeyboard* clone() override;

  KeyCallback onKeyPressed;
  KeyCallback onKeyReleased;
};

}  // namespace cf

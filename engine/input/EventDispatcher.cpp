/*
 * Keeps one list of registered listeners and hands each touch, key or mouse event to those of the
 * matching type. A dispatch first asks sorted() for a retained snapshot in delivery order, which
 * it gets by walking the node trees as they would be drawn. canReceive() is then asked again right
 * before a callback, because an earlier callback may have removed, paused or disabled the next
 * listener. Touches go first to one-by-one listeners, whose claims decide who hears about the
 * touch later; what is not swallowed goes on to the all-at-once listeners.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cf {

namespace {

// Where a node is drawn: later (larger) means further in front.
struct DrawRank {
  float globalZ = 0;
  // A double, so that sorted() can place a listener between two nodes by adding a half.
  double index = 0;       // position in the visit walk
  double subtreeEnd = 0;  // the last position inside the node's subtree
};

using RankMap = std::unordered_map<const Node*, DrawRank>;

// Walks like the visit pass: children by local z then arrival, negative z
// before the parent.
void rankTree(const Node* node, double& counter, RankMap& ranks) {
  // Sorts a copy, so ranking leaves the node's own child order alone.
  std::vector<Node*> kids = node->getChildren().toVector();
  std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
      return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
  });
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) rankTree(kids[i], counter, ranks);
  DrawRank& own = ranks[node];
  own.globalZ = node->getGlobalZOrder();
  own.index = counter++;
  for (; i < kids.size(); ++i) rankTree(kids[i], counter, ranks);
  // The counter has passed the whole subtree by now, so the last position used is one less. For a
  // leaf this equals its index.
  ranks[node].subtreeEnd = counter - 1;
}

// The node must not be null. A node without a parent is its own root.
const Node* rootOf(const Node* node) {
  while (node->getParent()) node = node->getParent();
  return node;
}

void collectTree(Node* node, std::vector<Node*>& out) {
  out.push_back(node);
  for (Node* c : node->getChildren()) collectTree(c, out);
}

}  // namespace

struct EventDispatcher::Impl {
  std::vector<RefPtr<EventListener>> listeners;
  unsigned nextSerial = 1;

  // Asked again before every delivery, since the snapshot may hold listeners that were
  // unregistered after it was taken. A scene-graph listener also needs a running node; a fixed one
  // has no node to check.
  static bool canReceive(const EventListener* l) {
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    if (l->fixedPriority_ == 0) return l->node_ && l->node_->isRunning();
    return true;
  }

  // Hands `ev` to every listener of `type` that can receive it, in delivery
  // order, until one stops it; `deliver` calls the listener's callback.
  template <class Listener, class Event, class Deliver>
  void deliverInOrder(EventListener::Type type, Event* ev, Deliver deliver) const {
    // The loop owns the returned vector, so callbacks can add or remove listeners without
    // upsetting the iteration, and a removed listener stays alive until the loop ends.
    for (auto& base : sorted(type)) {
      auto* l = static_cast<Listener*>(base.get());
      if (!canReceive(l)) continue;
      ev->currentTarget_ = l->node_;
      deliver(*l);
      if (ev->isStopped()) break;
    }
  }

  // The listeners of one type in delivery order: negative fixed priorities,
  // then scene-graph ones front-most first, then positive fixed priorities.
  std::vector<RefPtr<EventListener>> sorted(EventListener::Type type) const {
    std::vector<RefPtr<EventListener>> out;
    // Fixed listeners need no ranks, so the tree walk is skipped when there are no scene-graph
    // ones.
    bool anyGraph = false;
    for (const auto& l : listeners) {
      if (l->getType() != type) continue;
      out.push_back(l);
      anyGraph |= l->fixedPriority_ == 0;
    }
    if (out.empty()) return out;

    RankMap ranks;
    // Trees besides the running scene (nodes put on stage by hand) rank behind
    // it, in the order their listeners were registered.
    std::vector<const Node*> roots;
    if (anyGraph) {
      if (Scene* running = Director::getInstance()->getRunningScene()) roots.push_back(running);
      for (const auto& l : out) {
        // Passing canReceive() also guarantees that node_ is not null, which rootOf() relies on.
        if (l->fixedPriority_ != 0 || !canReceive(l.get())) continue;
        const Node* root = rootOf(l->node_);
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
      }
    }
    // Later roots must rank behind earlier ones: walk them from the last, so
    // the first root gets the largest (front-most) positions.
    double counter = 0;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) rankTree(*it, counter, ranks);

    // Worked out once per listener before sorting, so comparisons need no map lookups.
    struct Key {
      int group;
      float globalZ;
      double position;
      int fixed;
      unsigned serial;
    };
    auto keyOf = [&](const EventListener* l) {
      Key k{0, 0, 0, l->fixedPriority_, l->serial_};
      if (l->fixedPriority_ < 0) {
        k.group = 0;
      } else if (l->fixedPriority_ > 0) {
        k.group = 2;
      } else {
        k.group = 1;
        // A listener whose node was not walked keeps global z 0 and position 0.
        auto found = l->node_ ? ranks.find(l->node_) : ranks.end();
        if (found != ranks.end()) {
          k.globalZ = found->second.globalZ;
          // The half puts the listener after the last node of its subtree but before the next node
          // drawn. With subtreeEnd 3 it ranks at 3.5, ahead of the descendant at 3 and behind a
          // following sibling at 4.
          k.position = l->aboveChildren_ ? found->second.subtreeEnd + 0.5 : found->second.index;
        }
      }
      return k;
    };
    std::vector<std::pair<Key, RefPtr<EventListener>>> keyed;
    keyed.reserve(out.size());
    for (auto& l : out) keyed.emplace_back(keyOf(l.get()), l);
    // Group decides first, so priorities -5, -1, 0 and 3 are delivered in that order. Within the
    // scene graph, larger global z wins, then larger position, as both mean further in front. Ties
    // go to the listener registered first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      const Key &x = a.first, &y = b.first;
      if (x.group != y.group) return x.group < y.group;
      if (x.group == 1) {
        if (x.globalZ != y.globalZ) return x.globalZ > y.globalZ;
        if (x.position != y.position) return x.position > y.position;
        return x.serial < y.serial;
      }
      if (x.fixed != y.fixed) return x.fixed < y.fixed;
      return x.serial < y.serial;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
  }

  // Clears the listener's ties but leaves it in the list; the callers take it out. Dropping the
  // claims releases the retained touches, and no cancelled callback is made.
  void unregister(EventListener* l) {
    l->registered_ = false;
    l->node_ = nullptr;
    if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
      static_cast<EventListenerTouchOneByOne*>(l)->claimed_.clear();
  }

  // Callers have already refused registered listeners, so none enters the list twice. The list
  // entry retains the listener.
  void add(EventListener* l) {
    l->registered_ = true;
    l->serial_ = nextSerial++;
    listeners.emplace_back(l);
  }

  void dispatchTouch(EventTouch* ev);
  // One listener's part of a touch; true when the listener claims it.
  bool deliverOneByOne(EventListenerTouchOneByOne* l, Touch* touch, EventTouch* ev);
  void dropClaims(Touch* touch);
  void dispatchAllAtOnce(const std::vector<Touch*>& remaining, EventTouch* ev);
  void dispatchKeyboard(EventKeyboard* ev);
  void dispatchMouse(EventMouse* ev);
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

// Listeners may outlive the dispatcher through other references, so they are marked unregistered
// and can be registered again elsewhere.
EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) return;
  if (listener->registered_) {
    logFormat("EventDispatcher", "listener is already registered");
    return;
  }
  if (!listener->checkAvailable()) {
    logFormat("EventDispatcher", "listener has no callback");
    return;
  }
  listener->node_ = node;
  // Priority 0 is what marks a scene-graph listener throughout this code, which is why the fixed
  // variant refuses it.
  listener->fixedPriority_ = 0;
  listener->paused_ = !node->isRunning();
  impl_->add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
  if (!listener) return;
  if (fixedPriority == 0) {
    logFormat("EventDispatcher", "fixed priority 0 is reserved for scene-graph listeners");
    return;
  }
  if (listener->registered_) {
    logFormat("EventDispatcher", "listener is already registered");
    return;
  }
  if (!listener->checkAvailable()) {
    logFormat("EventDispatcher", "listener has no callback");
    return;
  }
  listener->node_ = nullptr;
  listener->fixedPriority_ = fixedPriority;
  listener->paused_ = false;
  impl_->add(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  auto& v = impl_->listeners;
  auto it = std::find(v.begin(), v.end(), listener);
  // A listener that is not in this list is ignored.
  if (it == v.end()) return;
  // Keep it alive until it is out of the list: the list may hold the last
  // reference and the caller may be its own callback.
  RefPtr<EventListener> keep = *it;
  impl_->unregister(listener);
  v.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
  auto& v = impl_->listeners;
  // Every node that dies comes here: gather nothing while nothing listens.
  if (!target || v.empty()) return;
  std::vector<Node*> nodes;
  if (recursive) collectTree(target, nodes);
  // Without recursion only the target itself matches; with it, the target and all its descendants
  // do.
  auto inTree = [&](Node* n) {
    return recursive ? std::find(nodes.begin(), nodes.end(), n) != nodes.end() : n == target;
  };
  // Holds the removed listeners until the loop is over. Destroying one also destroys its callbacks
  // and whatever they captured, which could reach back into the list being walked.
  std::vector<RefPtr<EventListener>> removed;
  for (auto it = v.begin(); it != v.end();) {
    EventListener* l = it->get();
    if (l->fixedPriority_ == 0 && inTree(l->node_)) {
      removed.push_back(*it);
      impl_->unregister(l);
      it = v.erase(it);
    } else {
      ++it;
    }
  }
}

void EventDispatcher::removeAllEventListeners() {
  // The list is emptied before any listener is released, so code run by a listener's destruction
  // finds no half-cleared list.
  auto all = std::move(impl_->listeners);
  impl_->listeners.clear();
  for (auto& l : all) impl_->unregister(l.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
  setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
  setPausedForTarget(target, recursive, false);
}

// Changes only the paused flag of scene-graph listeners. Resuming a listener whose node is not
// running still delivers nothing, because canReceive() checks the node separately.
void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
  if (!target) return;
  std::vector<Node*> nodes{target};
  if (recursive) {
    nodes.clear();
    collectTree(target, nodes);
  }
  for (auto& l : impl_->listeners)
    if (l->fixedPriority_ == 0 && std::find(nodes.begin(), nodes.end(), l->node_) != nodes.end())
      l->paused_ = paused;
}

// Paused and disabled listeners count too, as they are still registered.
bool EventDispatcher::hasEventListenersForTarget(Node* target) const {
  for (const auto& l : impl_->listeners)
    if (l->fixedPriority_ == 0 && l->node_ == target) return true;
  return false;
}

std::size_t EventDispatcher::getListenerCount() const {
  return impl_->listeners.size();
}

void EventDispatcher::cancelTouchForOtherListeners(Touch* touch, EventListener* keeper) {
  if (!touch) return;
  // Claimers are gathered before any callback runs, since a callback may change the listener list.
  // A null keeper spares no one.
  std::vector<RefPtr<EventListener>> claimers;
  for (auto& l : impl_->listeners) {
    if (l.get() == keeper || l->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
    auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
    auto it = std::find(one->claimed_.begin(), one->claimed_.end(), touch);
    if (it == one->claimed_.end()) continue;
    // The claim goes before the callback, so the listener no longer owns the touch when it is
    // told.
    one->claimed_.erase(it);
    claimers.push_back(l);
  }
  EventTouch ev;
  ev.setEventCode(EventTouch::EventCode::CANCELLED);
  ev.setTouches({touch});
  for (auto& l : claimers) {
    auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
    // An earlier callback may have unregistered this one. Paused and disabled listeners are still
    // told, as they have just lost a claim.
    if (!one->registered_ || !one->onTouchCancelled) continue;
    ev.currentTarget_ = one->node_;
    one->onTouchCancelled(touch, &ev);
  }
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!enabled_ || !event) return;
  // Keep ourselves alive: a callback may reset the director.
  RefPtr<EventDispatcher> self(this);
  switch (event->getType()) {
    case Event::Type::TOUCH:
      impl_->dispatchTouch(static_cast<EventTouch*>(event));
      break;
    case Event::Type::KEYBOARD:
      impl_->dispatchKeyboard(static_cast<EventKeyboard*>(event));
      break;
    case Event::Type::MOUSE:
      impl_->dispatchMouse(static_cast<EventMouse*>(event));
      break;
    case Event::Type::CUSTOM:
      break;
  }
  // The event may outlive the dispatch, so it should not go on pointing at a node.
  event->currentTarget_ = nullptr;
}

void EventDispatcher::Impl::dispatchTouch(EventTouch* ev) {
  using Code = EventTouch::EventCode;
  const Code code = ev->getEventCode();
  const std::vector<Touch*> touches = ev->getTouches();
  // Starts with every touch and loses those that a one-by-one listener swallows.
  std::vector<Touch*> remaining = touches;

  // Sorted once for the whole event, so all its touches meet the same listeners in the same order.
  auto oneByOne = sorted(EventListener::Type::TOUCH_ONE_BY_ONE);
  for (Touch* touch : touches) {
    if (ev->isStopped()) break;
    // Callbacks and dropped claims may release the touch, yet it is still needed further down.
    RefPtr<Touch> keepTouch(touch);
    bool swallowed = false;
    for (auto& base : oneByOne) {
      auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
      if (!canReceive(l)) continue;
      ev->currentTarget_ = l->node_;
      // Swallowing takes a claim as well as the setting, so a swallowing listener that turns a
      // touch down lets it pass on.
      if (deliverOneByOne(l, touch, ev) && l->swallow_) swallowed = true;
      if (swallowed || ev->isStopped()) break;
    }
    if (swallowed) remaining.erase(std::find(remaining.begin(), remaining.end(), touch));
    // A finished touch leaves no claim behind, even on listeners that were
    // paused or disabled meanwhile.
    if (code == Code::ENDED || code == Code::CANCELLED) dropClaims(touch);
  }

  if (remaining.empty() || ev->isStopped()) return;
  dispatchAllAtOnce(remaining, ev);
}

bool EventDispatcher::Impl::deliverOneByOne(EventListenerTouchOneByOne* l, Touch* touch,
                                            EventTouch* ev) {
  using Code = EventTouch::EventCode;
  const Code code = ev->getEventCode();
  // Still valid in the moved, ended and cancelled cases because no callback runs before it is used
  // there.
  auto claim = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
  switch (code) {
    case Code::BEGAN:
      // If the callback removed its own listener, unregister() has already cleared the claims, and
      // adding one now would leave it behind.
      if (l->onTouchBegan && l->onTouchBegan(touch, ev) && l->registered_) {
        // The callback may have changed the claims: look again.
        auto& c = l->claimed_;
        if (std::find(c.begin(), c.end(), touch) == c.end()) c.emplace_back(touch);
        return true;
      }
      return false;
    case Code::MOVED:
      if (claim == l->claimed_.end()) return false;
      if (l->onTouchMoved) l->onTouchMoved(touch, ev);
      // True even without a moved callback, so a swallowing claimer keeps hiding the touch.
      return true;
    case Code::ENDED:
    case Code::CANCELLED: {
      if (claim == l->claimed_.end()) return false;
      // Erased before the callback, which may alter the claims and make the iterator invalid.
      l->claimed_.erase(claim);
      auto& cb = code == Code::ENDED ? l->onTouchEnded : l->onTouchCancelled;
      if (cb) cb(touch, ev);
      return true;
    }
  }
  return false;
}

// Walks the full list instead of the sorted snapshot, so it also reaches listeners added during
// the dispatch.
void EventDispatcher::Impl::dropClaims(Touch* touch) {
  for (auto& base : listeners) {
    if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
    auto& c = static_cast<EventListenerTouchOneByOne*>(base.get())->claimed_;
    c.erase(std::remove(c.begin(), c.end(), touch), c.end());
  }
}

void EventDispatcher::Impl::dispatchAllAtOnce(const std::vector<Touch*>& remaining,
                                              EventTouch* ev) {
  using Code = EventTouch::EventCode;
  // Each listener gets the same remaining touches in one call, not one call per touch.
  deliverInOrder<EventListenerTouchAllAtOnce>(
      EventListener::Type::TOUCH_ALL_AT_ONCE, ev, [&](EventListenerTouchAllAtOnce& l) {
        const EventListenerTouchAllAtOnce::TouchesCallback* cb = nullptr;
        switch (ev->getEventCode()) {
          case Code::BEGAN:
            cb = &l.onTouchesBegan;
            break;
          case Code::MOVED:
            cb = &l.onTouchesMoved;
            break;
          case Code::ENDED:
            cb = &l.onTouchesEnded;
            break;
          case Code::CANCELLED:
            cb = &l.onTouchesCancelled;
            break;
        }
        if (*cb) (*cb)(remaining, ev);
      });
}

void EventDispatcher::Impl::dispatchKeyboard(EventKeyboard* ev) {
  deliverInOrder<EventListenerKeyboard>(
      EventListener::Type::KEYBOARD, ev, [ev](EventListenerKeyboard& l) {
        // One event type serves both directions; the pressed flag picks the callback, and a
        // missing one is skipped.
        auto& cb = ev->isPressed() ? l.onKeyPressed : l.onKeyReleased;
        if (cb) cb(ev->getKeyCode(), ev);
      });
}

void EventDispatcher::Impl::dispatchMouse(EventMouse* ev) {
  using T = EventMouse::MouseEventType;
  deliverInOrder<EventListenerMouse>(EventListener::Type::MOUSE, ev, [ev](EventListenerMouse& l) {
    const EventListenerMouse::MouseCallback* cb = nullptr;
    switch (ev->getMouseEventType()) {
      case T::MOUSE_DOWN:
        cb = &l.onMouseDown;
        break;
      case T::MOUSE_UP:
        cb = &l.onMouseUp;
        break;
      case T::MOUSE_MOVE:
        cb = &l.onMouseMove;
        break;
      case T::MOUSE_SCROLL:
        cb = &l.onMouseScroll;
        break;
      // Leaves the callback pointer null, so nothing is called.
      case T::MOUSE_NONE:
        break;
    }
    if (cb && *cb) (*cb)(ev);
  });
}

std::vector<Node*> EventDispatcher::touchTargets() const {
  std::vector<Node*> out;
  for (const auto& l : impl_->sorted(EventListener::Type::TOUCH_ONE_BY_ONE)) {
    // Fixed-priority listeners have no node and are left out.
    if (!Impl::canReceive(l.get()) || !l->node_) continue;
    // A node with several listeners keeps the place of its front-most one.
    if (std::find(out.begin(), out.end(), l->node_) == out.end()) out.push_back(l->node_);
  }
  return out;
}

}  // namespace cf

#pragma once
// Delivers input events to listeners. Scene-graph listeners are ordered by
// their node's draw order, front-most first; fixed-priority listeners with a
// negative priority come before them and positive ones after (lower first).
// Listeners that are disabled, paused, or whose node is not running get
// nothing. When a node dies its listeners are removed.

#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace cf {

class Event;
class EventListener;
class Node;
class Touch;

class EventDispatcher : public Ref {
 public:
  EventDispatcher();
  ~EventDispatcher() override;

  // Retains the listener. It starts paused when the node is not on stage and
  // is resumed by the node's onEnter.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // fixedPriority must not be 0 (reserved for scene-graph listeners).
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* target, bool recursive = false);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* target, bool recursive = false);
  void resumeEventListenersForTarget(Node* target, bool recursive = false);
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Safe to call from inside a listener: the event goes to the listeners
  // registered when it started; a listener removed meanwhile gets nothing more.
  void dispatchEvent(Event* event);

  // Lets a container take over a touch it has been sharing with its content:
  // every other one-by-one listener that claimed `touch` gets its cancelled
  // callback and loses the claim.
  void cancelTouchForOtherListeners(Touch* touch, EventListener* keeper);
  bool hasEventListenersForTarget(Node* target) const;
  // The nodes whose one-by-one touch listeners would be handed a touch now,
  // front-most first, each once (keyboard focus walks them).
  std::vector<Node*> touchTargets() const;
  std::size_t getListenerCount() const;

 private:
  void setPausedForTarget(Node* target, bool recursive, bool paused);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool enabled_ = true;
};

}  // namespace cf

#include "engine/input/EventDispatcher.h"

#include "engine/input/EventListener.h"

namespace cf {

struct EventDispatcher::Impl {};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) {}
void EventDispatcher::addEventListenerWithFixedPriority(EventListener*, int) {}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeAllEventListeners() {}
void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::dispatchEvent(Event*) {}
void EventDispatcher::cancelTouchForOtherListeners(Touch*, EventListener*) {}
bool EventDispatcher::hasEventListenersForTarget(Node*) const {
  return false;
}
std::size_t EventDispatcher::getListenerCount() const {
  return 0;
}

}  // namespace cf

#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace cf {

// Targets are kept in the order they first got an action so that a frame
// steps them deterministically. Removing an action only clears its slot;
// empty slots and targets are swept after the frame's pass.
struct ActionManager::Impl {
  struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained; null = removed
    bool paused = false;
    bool dead = false;
  };
  std::vector<Entry*> order;
  std::unordered_map<const Node*, Entry*> byTarget;
  bool updating = false;

  Entry* find(const Node* target) const {
    auto it = byTarget.find(target);
    return it == byTarget.end() ? nullptr : it->second;
  }

  void clearSlot(Entry* e, size_t i) {
    Action* a = e->actions[i];
    if (!a) return;
    e->actions[i] = nullptr;
    a->stop();
    a->release();
  }

  void dropEntry(Entry* e) {
    for (size_t i = 0; i < e->actions.size(); ++i) clearSlot(e, i);
    byTarget.erase(e->target);
    e->dead = true;
    if (!updating) sweep();
  }

  void sweep() {
    for (Entry* e : order)
      e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr),
                       e->actions.end());
    auto keep = std::stable_partition(order.begin(), order.end(),
                                      [](Entry* e) { return !e->dead && !e->actions.empty(); });
    for (auto it = keep; it != order.end(); ++it) {
      Entry* e = *it;
      if (!e->dead) byTarget.erase(e->target);
      delete e;
    }
    order.erase(keep, order.end());
  }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
  removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Impl::Entry* e = impl_->find(target);
  if (!e) {
    e = new Impl::Entry();
    e->target = target;
    e->paused = paused;
    impl_->order.push_back(e);
    impl_->byTarget[target] = e;
  }
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (Impl::Entry* e : impl_->order) {
    if (e->dead) continue;
    for (size_t i = 0; i < e->actions.size(); ++i)
      if (e->actions[i] == action) {
        impl_->clearSlot(e, i);
        if (!impl_->updating) impl_->sweep();
        return;
      }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Impl::Entry* e = impl_->find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i)
    if (e->actions[i] && e->actions[i]->getTag() == tag) {
      impl_->clearSlot(e, i);
      break;
    }
  if (!impl_->updating) impl_->sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (Impl::Entry* e = impl_->find(target)) impl_->dropEntry(e);
}

void ActionManager::removeAllActions() {
  auto entries = impl_->order;
  for (Impl::Entry* e : entries)
    if (!e->dead) impl_->dropEntry(e);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Impl::Entry* e = impl_->find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Impl::Entry* e = impl_->find(target);
  if (!e) return 0;
  return std::size_t(
      std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Impl::Entry* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Impl::Entry* e = impl_->find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  if (impl_->updating) return;
  impl_->updating = true;
  // Targets and actions added during the pass wait for the next frame.
  size_t targets = impl_->order.size();
  for (size_t ti = 0; ti < targets; ++ti) {
    Impl::Entry* e = impl_->order[ti];
    if (e->dead || e->paused) continue;
    size_t count = e->actions.size();
    for (size_t i = 0; i < count && !e->dead && !e->paused; ++i) {
      Action* a = e->actions[i];
      if (!a) continue;
      a->retain();
      a->step(dt);
      if (!e->dead && e->actions[i] == a && a->isDone()) impl_->clearSlot(e, i);
      a->release();
    }
  }
  impl_->updating = false;
  impl_->sweep();
}

}  // namespace cf

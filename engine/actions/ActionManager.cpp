#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace cf {

// Targets are kept in the order they first got an action so that a frame
// steps them deterministically. Removing an action only clears its slot;
// empty slots and targets are swept when the outermost call into the manager
// ends. Releasing an action may run anything (it may hold the last reference
// to a node, whose destructor removes that node's actions): no entry may
// disappear under a call that is still using it.
struct ActionManager::Impl {
  struct Entry {
    Node* target = nullptr;               // not retained: the node outlives its actions
    std::vector<RefPtr<Action>> actions;  // null = removed
    bool paused = false;
    bool dead = false;
  };
  std::vector<std::unique_ptr<Entry>> order;
  std::unordered_map<const Node*, Entry*> byTarget;
  bool updating = false;
  unsigned busy = 0;  // calls in progress that may hold entries

  // Held for the length of a call that removes actions.
  class Busy {
   public:
    explicit Busy(Impl& impl) : impl_(impl) { ++impl_.busy; }
    ~Busy() {
      if (--impl_.busy == 0) impl_.sweep();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    Impl& impl_;
  };

  Entry* find(const Node* target) const {
    auto it = byTarget.find(target);
    return it == byTarget.end() ? nullptr : it->second;
  }

  // The slot is empty before the action hears stop() and before it is
  // released, so neither can reach it again.
  static void clearSlot(Entry* e, size_t i) {
    RefPtr<Action> a = std::move(e->actions[i]);
    if (a) a->stop();
  }

  void dropEntry(Entry* e) {
    Busy busy(*this);
    byTarget.erase(e->target);
    e->dead = true;
    for (size_t i = 0; i < e->actions.size(); ++i) clearSlot(e, i);
  }

  void sweep() {
    for (const std::unique_ptr<Entry>& e : order)
      std::erase_if(e->actions, [](const RefPtr<Action>& a) { return !a; });
    auto keep = std::stable_partition(
        order.begin(), order.end(), [](const auto& e) { return !e->dead && !e->actions.empty(); });
    for (auto it = keep; it != order.end(); ++it)
      if (!(*it)->dead) byTarget.erase((*it)->target);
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
    e = impl_->order.emplace_back(std::make_unique<Impl::Entry>()).get();
    e->target = target;
    e->paused = paused;
    impl_->byTarget[target] = e;
  }
  e->actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Impl::Busy busy(*impl_);
  for (const std::unique_ptr<Impl::Entry>& e : impl_->order) {
    if (e->dead) continue;
    for (size_t i = 0; i < e->actions.size(); ++i)
      if (e->actions[i] == action) return Impl::clearSlot(e.get(), i);
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Impl::Busy busy(*impl_);
  Impl::Entry* e = impl_->find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i)
    if (e->actions[i] && e->actions[i]->getTag() == tag) return Impl::clearSlot(e, i);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (Impl::Entry* e = impl_->find(target)) impl_->dropEntry(e);
}

void ActionManager::removeAllActions() {
  Impl::Busy busy(*impl_);
  // Entries added meanwhile (an action's release starting another) go too.
  for (size_t i = 0; i < impl_->order.size(); ++i)
    if (!impl_->order[i]->dead) impl_->dropEntry(impl_->order[i].get());
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Impl::Entry* e = impl_->find(target);
  if (!e) return nullptr;
  for (const RefPtr<Action>& a : e->actions)
    if (a && a->getTag() == tag) return a.get();
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Impl::Entry* e = impl_->find(target);
  if (!e) return 0;
  return std::size_t(std::count_if(e->actions.begin(), e->actions.end(),
                                   [](const RefPtr<Action>& a) { return bool(a); }));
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
  {
    Impl::Busy busy(*impl_);
    // Targets and actions added during the pass wait for the next frame.
    size_t targets = impl_->order.size();
    for (size_t ti = 0; ti < targets; ++ti) {
      Impl::Entry* e = impl_->order[ti].get();
      if (e->dead || e->paused) continue;
      size_t count = e->actions.size();
      for (size_t i = 0; i < count && !e->dead && !e->paused; ++i) {
        // Held through its step, which may remove it.
        RefPtr<Action> a = e->actions[i];
        if (!a) continue;
        a->step(dt);
        if (!e->dead && e->actions[i] == a && a->isDone()) Impl::clearSlot(e, i);
      }
    }
  }
  impl_->updating = false;
}

}  // namespace cf

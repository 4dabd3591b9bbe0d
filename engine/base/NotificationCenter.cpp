/*
 * Keeps one program-wide list of callbacks, each tied to a target pointer and a name, and runs
 * those matching a posted name in order of registration. Posting walks a snapshot that shares its
 * Observer objects with the list, so removal has to clear alive as well as erase. The target is
 * only compared, never dereferenced.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace cf {

NotificationCenter* NotificationCenter::getInstance() {
  static NotificationCenter instance;
  return &instance;
}

void NotificationCenter::addObserver(void* target, std::function<void()> callback,
                                     const std::string& name) {
  // A second registration for the same target and name is ignored, so the first callback stays.
  if (!callback || hasObserver(target, name)) return;
  observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
  auto it = std::find_if(observers_.begin(), observers_.end(),
                         [&](const auto& o) { return o->target == target && o->name == name; });
  if (it == observers_.end()) return;
  (*it)->alive = false;
  observers_.erase(it);
}

std::size_t NotificationCenter::removeAllObservers(void* target) {
  std::size_t before = observers_.size();
  for (auto& o : observers_)
    if (o->target == target) o->alive = false;
  std::erase_if(observers_, [](const auto& o) { return !o->alive; });
  return before - observers_.size();
}

void NotificationCenter::postNotification(const std::string& name) {
  // Observers may change the list while we call them: work on a copy and
  // skip any that were removed meanwhile.
  std::vector<std::shared_ptr<Observer>> matching;
  for (auto& o : observers_)
    if (o->name == name) matching.push_back(o);
  for (auto& o : matching) {
    // Skips an observer removed by an earlier callback; one added during the post waits for the
    // next.
    if (!o->alive) continue;
    auto callback = o->callback;  // the observer may remove itself while running
    callback();
  }
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
  return std::any_of(observers_.begin(), observers_.end(),
                     [&](const auto& o) { return o->target == target && o->name == name; });
}

}  // namespace cf

#include "engine/base/NotificationCenter.h"

namespace cf {

NotificationCenter* NotificationCenter::getInstance() {
  static NotificationCenter instance;
  return &instance;
}

void NotificationCenter::addObserver(void*, std::function<void()>, const std::string&) {}
void NotificationCenter::removeObserver(void*, const std::string&) {}
std::size_t NotificationCenter::removeAllObservers(void*) {
  return 0;
}
void NotificationCenter::postNotification(const std::string&) {}
bool NotificationCenter::hasObserver(void*, const std::string&) const {
  return false;
}

}  // namespace cf

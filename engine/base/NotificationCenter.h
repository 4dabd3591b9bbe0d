#pragma once
// Named notifications without payload, posted and handled on the main thread.
// A post calls the observers of that name at once, in the order they were
// added. Observers may add or remove observers (themselves included) while a
// post runs: a removed observer is not called any more, an added one is first
// called by the next post.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cf {

class NotificationCenter {
 public:
  static NotificationCenter* getInstance();

  // A second add of the same (target, name) is ignored.
  void addObserver(void* target, std::function<void()> callback, const std::string& name);
  void removeObserver(void* target, const std::string& name);
  // Returns how many observers were removed.
  std::size_t removeAllObservers(void* target);
  void postNotification(const std::string& name);

  bool hasObserver(void* target, const std::string& name) const;
  std::size_t getObserverCount() const { return observers_.size(); }

 private:
  struct Observer {
    void* target;
    std::string name;
    std::function<void()> callback;
    bool alive = true;
  };
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace cf

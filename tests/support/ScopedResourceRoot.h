#pragma once
// The engine's resource root for one scope: a test that moves it to its own
// fixtures puts the previous root back however it ends.

#include <string>

#include "engine/data/FileUtils.h"

namespace cf::test {

class ScopedResourceRoot {
 public:
  explicit ScopedResourceRoot(const std::string& root)
      : previous_(FileUtils::getInstance()->getResourceRoot()) {
    FileUtils::getInstance()->setResourceRoot(root);
  }
  ~ScopedResourceRoot() { FileUtils::getInstance()->setResourceRoot(previous_); }
  ScopedResourceRoot(const ScopedResourceRoot&) = delete;
  ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

 private:
  std::string previous_;
};

}  // namespace cf::test

#pragma once
// Shared pieces of the game tests: a save folder per test (log capture is
// in tests/support).

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "tests/engine_data/TempDir.h"
#include "tests/support/LogCapture.h"

namespace cf::test {

// Points the writable folder at a fresh scratch folder for one scope.
class ScopedSaveFolder {
 public:
  ScopedSaveFolder() { FileUtils::getInstance()->setWritablePath(dir_.path()); }
  ~ScopedSaveFolder() { FileUtils::getInstance()->setWritablePath(""); }
  const TempDir& dir() const { return dir_; }
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  TempDir dir_;
};

}  // namespace cf::test

#pragma once
// The engine's writable folder pointed at a fresh scratch folder for one
// scope: saves a test makes land there and go with it, and the writable path
// is cleared again however the test ends.

#include <string>

#include "engine/data/FileUtils.h"
#include "tests/support/TempDir.h"

namespace cf::test {

class ScopedSaveFolder {
 public:
  ScopedSaveFolder() { FileUtils::getInstance()->setWritablePath(dir_.path()); }
  ~ScopedSaveFolder() { FileUtils::getInstance()->setWritablePath(""); }
  ScopedSaveFolder(const ScopedSaveFolder&) = delete;
  ScopedSaveFolder& operator=(const ScopedSaveFolder&) = delete;

  const TempDir& dir() const { return dir_; }
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  TempDir dir_;
};

}  // namespace cf::test

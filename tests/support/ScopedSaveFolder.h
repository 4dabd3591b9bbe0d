#pragma once
// The engine's writable folder pointed at a fresh scratch folder for one
// scope: saves a test makes land there and go with it, and the writable path
// is cleared again however the test ends. And the saves read back.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Collections.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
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

// A save file read back as the game reads it; a failure to read it fails
// the test (with the reader's reason) and gives an empty map.
inline ValueMap readSaveFile(const std::string& path) {
  ValueMap map;
  std::string error;
  EXPECT_TRUE(plist::readValueMapFromFile(path, map, &error)) << path << ": " << error;
  return map;
}

}  // namespace cf::test

#pragma once
// What the two save targets share; included by each of them once. The
// input becomes the save file in an empty save folder.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/FileUtils.h"
#include "fuzz/FuzzSupport.h"

// Every save syncs its file and folder to the disk, which holds a fuzzer to
// a few dozen inputs a second; whether a save survives a crash is the kill
// test's business, so here a sync returns at once.
extern "C" int fsync(int) {
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cf::fuzz::quietLog();
  return 0;
}

namespace cf::fuzz {

// The input as `fileName` in a fresh save folder, which the game now uses.
inline void placeSave(const char* fileName, const std::uint8_t* data, std::size_t size) {
  const std::string dir = freshFolder("saves");
  FileUtils::getInstance()->setWritablePath(dir);
  writeFile(dir + fileName, std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace cf::fuzz

#pragma once
// What the fuzz targets share: a scratch folder for the files a target
// writes, the built resource tree the scene target reads, and a check that
// stops the process (so libFuzzer keeps the input) when a property breaks.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace cf::fuzz {

// The readers' diagnostics, a line or more per refused input, go nowhere.
inline void quietLog() {
  setLogSink({[](void*, std::string_view, std::string_view) {}, nullptr});
}

// A fresh folder for this process, ending in '/'; removed at exit. Kept on
// the heap so that it is still there when the exit handler runs.
inline const std::string& scratchFolder() {
  static const std::string* folder = [] {
    // In memory where there is such a folder: a save target makes and
    // removes several files per input, which on a journalled disk costs
    // milliseconds each.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "cf-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    auto* made = new std::string(tmpl + "/");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratchFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

// The scratch folder's `sub` folder, emptied (made when missing), for a
// target that must start each input from nothing.
inline std::string freshFolder(const std::string& sub) {
  const std::string dir = scratchFolder() + sub + "/";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(e.path(), ec);
  return dir;
}

inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

// The built resource tree: $CF_FUZZ_RESOURCES, else the one this build made.
inline std::string resourceRoot() {
  if (const char* env = std::getenv("CF_FUZZ_RESOURCES"); env && *env) return env;
  return CF_FUZZ_DEFAULT_RESOURCES;
}

// A broken property is a finding like a crash.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace cf::fuzz

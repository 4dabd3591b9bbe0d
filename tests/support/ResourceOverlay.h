#pragma once
// The built resource tree with a few files of its own: every entry of the
// base tree is linked into a scratch folder, and the test writes over the
// ones it damages. Removed with the scratch folder.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace cf::test {

class ResourceOverlay {
 public:
  explicit ResourceOverlay(const std::string& base) { linkTree(base, dir_.path()); }

  // Resource root, ending in '/'.
  const std::string& root() const { return dir_.path(); }
  // `relative` (for example "Publish/GameHUDAsset.lhasset.plist") now holds
  // `contents` instead of the built file.
  void write(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path path = dir_ / relative;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::ofstream(path, std::ios::binary) << contents;
  }

 private:
  // Folders are made, files linked: a file written over leaves the base alone.
  static void linkTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
      const std::filesystem::path target = to / entry.path().filename();
      if (entry.is_directory()) {
        std::filesystem::create_directory(target, ec);
        linkTree(entry.path(), target);
      } else {
        std::filesystem::create_symlink(entry.path(), target, ec);
      }
    }
  }

  TempDir dir_;
};

}  // namespace cf::test

#pragma once
// The built resource tree. Files are written only when their bytes change, so
// that an unchanged rebuild leaves every time stamp alone and the game's own
// build does not see new inputs.

#include <filesystem>
#include <string>
#include <string_view>

namespace cf::content {

class OutputTree {
 public:
  explicit OutputTree(std::filesystem::path root) : root_(std::move(root)) {}

  // relativePath uses "/" separators ("Publish/logoScreen.lhplist"). Returns
  // false (and fills error) when the file cannot be written.
  bool write(const std::string& relativePath, std::string_view bytes, std::string* error);
  bool copyFile(const std::filesystem::path& from, const std::string& relativePath,
                std::string* error);

  const std::filesystem::path& root() const { return root_; }
  int written() const { return written_; }
  int unchanged() const { return unchanged_; }

 private:
  std::filesystem::path root_;
  int written_ = 0;
  int unchanged_ = 0;
};

}  // namespace cf::content

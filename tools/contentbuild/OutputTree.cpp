/*
 * Puts bytes into files below a root directory and leaves a file alone when its content already
 * matches. Both entry points end in write(), which copyFile() reaches after loading its whole
 * source into memory. A write compares first, then creates the parent directories, fills a sibling
 * temporary and renames it over the target. Each success adds to either the unchanged or the
 * written count, and a failure adds to neither.
 */
#include "tools/contentbuild/OutputTree.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace cf::content {

namespace {

bool readWhole(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

bool OutputTree::write(const std::string& relativePath, std::string_view bytes,
                       std::string* error) {
  std::filesystem::path target = root_ / relativePath;
  std::string existing;
  // A missing or unreadable target counts as different and goes on to the write.
  if (readWhole(target, existing) && existing == bytes) {
    ++unchanged_;
    return true;
  }
  std::error_code ec;
  // An already existing directory is no error here, so ec is tested and not the returned bool.
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot create " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Write beside the target and rename, so a reader never sees half a file.
  std::filesystem::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      if (error) *error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    if (error) *error = "cannot replace " + target.string() + ": " + ec.message();
    return false;
  }
  ++written_;
  return true;
}

bool OutputTree::copyFile(const std::filesystem::path& from, const std::string& relativePath,
                          std::string* error) {
  std::string bytes;
  if (!readWhole(from, bytes)) {
    if (error) *error = "cannot read " + from.string();
    return false;
  }
  return write(relativePath, bytes, error);
}

}  // namespace cf::content

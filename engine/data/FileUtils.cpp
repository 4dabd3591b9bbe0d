/*
 * Turns the game's path strings into normalised paths and runs file operations on them. Callers
 * set the resource root first; fullPathForFilename then joins relative paths to it, and the read,
 * write, query, rename and remove methods go through that one step before touching the disk.
 * Whole-file reads and atomic writes are passed to fileio and property lists to plist, while the
 * rest calls POSIX directly. The save folder is separate state: an override if one is set, else a
 * per-user folder worked out again on each request.
 */
#include "engine/data/FileUtils.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/FileIO.h"
#include "engine/data/Plist.h"
#include "engine/data/SaveFolder.h"

namespace cf {

namespace {

// Caps string and data reads only; property lists are read under plist's own limit.
constexpr std::size_t kMaxReadSize = 64u * 1024u * 1024u;

// Collapses "//", "." and "dir/.." without touching the file system. ".." at
// the start of a relative path is kept; at the root of an absolute one it is
// dropped, as the kernel does.
// True when no segment is empty (apart from the leading and trailing slash),
// "." or "..": the path is already in normal form. Nearly every path is, and
// sprites resolve one each.
bool isNormal(const std::string& path) {
  const std::size_t n = path.size();
  // The leading slash is stepped over so it does not count as an empty segment; "/" alone skips
  // the loop and is normal.
  std::size_t start = path[0] == '/' ? 1 : 0;
  while (start < n) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = n;
    std::size_t len = end - start;
    if (len == 0) return false;
    // The length test lets names that merely begin with a dot, such as ".config" or "...", pass as
    // normal.
    if (path[start] == '.' && (len == 1 || (len == 2 && path[start + 1] == '.'))) return false;
    start = end + 1;
  }
  return true;
}

// Works on the text alone, so "link/.." vanishes even where link is a symbolic link to another
// folder. Example: "/a/../../b/" pushes "a", pops it, drops the second ".." at the root and gives
// "/b/".
std::string normalise(const std::string& path) {
  if (path.empty() || isNormal(path)) return path;
  bool absolute = path[0] == '/';
  bool trailingSlash = path.back() == '/';
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A kept ".." must not be popped by the next one: "a/../../../b" becomes "../../b".
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k) out += '/';
    out += parts[k];
  }
  // "a/../" ends here as "." without its slash, so callers that need a folder prefix apply
  // withSlash after normalising.
  if (out.empty()) return absolute ? "/" : ".";
  if (trailingSlash && out.back() != '/') out += '/';
  return out;
}

// Empty stays empty; adding a slash would turn "no folder" into the root folder.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Tries every prefix from the top down: "/a/b" checks or makes "/a", then "/a/b". Existing folders
// keep their mode; a non-folder on the way ends the walk.
bool makeDirs(const std::string& path, mode_t mode) {
  if (path.empty()) return false;
  std::string p = normalise(path);
  struct stat st {};
  for (std::size_t pos = 1; pos <= p.size(); ++pos) {
    if (pos != p.size() && p[pos] != '/') continue;
    std::string prefix = p.substr(0, pos);
    if (::stat(prefix.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
      continue;
    }
    // EEXIST means something appeared there after the stat; the final check still requires the
    // full path to be a folder.
    if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
  // Anchored to the working folder now: a relative root would be prefixed
  // again to paths that fullPathForFilename already resolved.
  std::string absolute = dir;
  if (!dir.empty() && !isAbsolutePath(dir)) {
    std::error_code ec;
    // The error_code form does not throw; on failure the folder is kept as given.
    absolute = std::filesystem::absolute(dir, ec).string();
    if (ec) absolute = dir;
  }
  resourceRoot_ = absolute.empty() ? std::string() : withSlash(normalise(absolute));
}

std::string FileUtils::findResourceRoot(const std::string& fallback) const {
  if (char* base = SDL_GetBasePath()) {
    // With the program in "/usr/bin/" this gives "/usr/share/cairnfall/".
    std::string installed = normalise(withSlash(base) + "../share/cairnfall/");
    SDL_free(base);
    struct stat st {};
    if (::stat(installed.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return installed;
  }
  return fallback;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
  return !path.empty() && path[0] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
  if (path.empty()) return path;
  // With no root set, a relative path stays relative and so resolves against the working folder.
  if (isAbsolutePath(path) || resourceRoot_.empty()) return normalise(path);
  return normalise(resourceRoot_ + path);
}

bool FileUtils::isFileExist(const std::string& path) const {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(fullPathForFilename(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(fullPathForFilename(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
  std::string out;
  if (path.empty()) return out;
  // The result is ignored because a failed read leaves `out` empty; callers cannot tell that from
  // an empty file, and nothing is logged.
  fileio::readWholeFile(fullPathForFilename(path), out, kMaxReadSize);
  return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
  std::string s = getStringFromFile(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
  return writeDataToFile(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const void* data, std::size_t size, const std::string& path) const {
  if (path.empty()) return false;
  std::string error;
  if (fileio::writeFileAtomically(fullPathForFilename(path), data, size, &error)) return true;
  logLine("Files", error);
  return false;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
  if (path.empty()) return false;
  std::string error;
  // A map nested too deeply fails while still being turned into text, before the existing file is
  // touched.
  if (plist::writeValueMapToFile(map, fullPathForFilename(path), &error)) return true;
  logLine("Files", error);
  return false;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& path) const {
  ValueMap m;
  if (path.empty()) return m;
  std::string error;
  // A missing file is logged too, and a parse error leaves the map empty rather than half filled.
  if (!plist::readValueMapFromFile(fullPathForFilename(path), m, &error)) logLine("Files", error);
  return m;
}

bool FileUtils::removeFile(const std::string& path) const {
  if (path.empty()) return false;
  return ::unlink(fullPathForFilename(path).c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
  if (from.empty() || to.empty()) return false;
  // An existing target is replaced, and a move to another file system fails.
  return ::rename(fullPathForFilename(from).c_str(), fullPathForFilename(to).c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  return makeDirs(fullPathForFilename(path), 0700);
}

std::string FileUtils::getWritablePath() const {
  if (!writableOverride_.empty()) {
    // The result is ignored: the path is returned even if the folder cannot be made, and the
    // failure shows at the first write.
    makeDirs(writableOverride_, 0700);
    return writableOverride_;
  }
  // Our own rule rather than SDL_GetPrefPath, which answers differently for an
  // unset and an empty XDG_DATA_HOME (and makes folders before we can refuse).
  std::string p = savefolder::defaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (p.empty()) {
    const passwd* pw = ::getpwuid(::getuid());
    // The environment gave no folder, so the home from the user database is tried.
    if (pw) p = savefolder::defaultFolder(nullptr, pw->pw_dir);
  }
  if (p.empty()) {
    // No usable home: a folder beside the working directory still keeps the
    // game playable.
    char cwd[4096];
    // If this fails as well, the returned path is empty.
    if (::getcwd(cwd, sizeof cwd)) p = withSlash(cwd) + ".cairnfall/";
  }
  if (!p.empty()) makeDirs(p, 0700);
  return p;
}

void FileUtils::setWritablePath(const std::string& dir) {
  if (dir.empty()) {
    writableOverride_.clear();
    return;
  }
  std::string d = dir;
  if (!isAbsolutePath(d)) {
    char cwd[4096];
    // Anchored now, so a later change of working folder does not move the saves. The folder itself
    // is made by getWritablePath.
    if (::getcwd(cwd, sizeof cwd)) d = withSlash(cwd) + d;
  }
  writableOverride_ = withSlash(normalise(d));
}

}  // namespace cf

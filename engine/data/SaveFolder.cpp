#include "engine/data/SaveFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cf::savefolder {

namespace {

bool isAbsolute(const char* p) {
  return p && p[0] == '/';
}

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// mkdir -p with mode 0700 for the folders it makes; errno tells why not.
bool makeFolders(const std::string& dir) {
  struct stat st {};
  for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string prefix = dir.substr(0, pos);
    if (::stat(prefix.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
      }
      continue;
    }
    if (errno != ENOENT) return false;
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

std::string defaultFolder(const char* xdgDataHome, const char* home) {
  std::string base;
  if (isAbsolute(xdgDataHome))
    base = withSlash(xdgDataHome);
  else if (isAbsolute(home))
    base = withSlash(home) + ".local/share/";
  else
    return {};
  return base + kAppFolder;
}

std::string checkWritableFolder(const std::string& dir) {
  if (dir.empty()) return "the save folder is not set";
  // "file/" fails stat with ENOTDIR; the bare name tells what is there.
  std::string bare = dir;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  struct stat st {};
  if (::stat(bare.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    return "the save folder " + bare + " is a file, not a folder";
  if (!makeFolders(dir))
    return "the save folder " + bare + " cannot be created: " + std::strerror(errno);
  // access() would trust permission bits; a real file tells about read-only
  // mounts, ACLs and full disks as well.
  std::string probe = withSlash(dir) + ".write-test-XXXXXX";
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return "the save folder " + bare + " is not writable: " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace cf::savefolder

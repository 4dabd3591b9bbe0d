#include "engine/data/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cf::fileio {

namespace {

void setError(std::string* error, const std::string& path, const std::string& reason) {
  if (error) *error = path + ": " + reason;
}

std::string errnoText() {
  return std::strerror(errno);
}

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= std::size_t(w);
  }
  return true;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& out, std::size_t maxSize,
                   std::string* error) {
  out.clear();
  // Non-blocking open: a FIFO or device at the path must not stall us; it is
  // refused below, and regular files read the same either way.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    setError(error, path, "cannot open (" + errnoText() + ")");
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    setError(error, path,
             S_ISDIR(st.st_mode) ? "a folder, not a regular file" : "not a regular file");
    return false;
  }
  if (std::size_t(st.st_size) > maxSize) {
    ::close(fd);
    setError(error, path,
             "file too large (" + std::to_string(st.st_size) + " bytes, limit " +
                 std::to_string(maxSize) + ")");
    return false;
  }
  out.resize(std::size_t(st.st_size));
  std::size_t got = 0;
  // The size may change under us; read until end of file but never past the
  // limit.
  for (;;) {
    if (got == out.size()) {
      if (out.size() >= maxSize) {
        char probe;
        ssize_t extra = ::read(fd, &probe, 1);
        if (extra > 0) {
          ::close(fd);
          out.clear();
          setError(error, path, "file too large (limit " + std::to_string(maxSize) + ")");
          return false;
        }
        break;
      }
      out.resize(std::min(maxSize, out.size() + 65536));
    }
    ssize_t r = ::read(fd, out.data() + got, out.size() - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      out.clear();
      setError(error, path, "read failed (" + errnoText() + ")");
      return false;
    }
    if (r == 0) break;
    got += std::size_t(r);
  }
  ::close(fd);
  out.resize(got);
  return true;
}

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error) {
  if (path.empty() || path.back() == '/') {
    setError(error, path, "not a file path");
    return false;
  }
  std::string folder = folderOf(path);
  std::string tmpl = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    setError(error, path, "cannot create temporary file (" + errnoText() + ")");
    return false;
  }
  auto fail = [&](const std::string& reason) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmpl.c_str());
    setError(error, path, reason);
    return false;
  };
  // mkstemp makes the file 0600; keep the mode of the file being replaced,
  // else use the usual mode for data files.
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
  ::fchmod(fd, mode);
  if (!writeAll(fd, static_cast<const char*>(data), size))
    return fail("write failed (" + errnoText() + ")");
  // Without this fsync a power cut after the rename can leave an empty file.
  if (::fsync(fd) != 0) return fail("fsync failed (" + errnoText() + ")");
  if (::close(fd) != 0) {
    fd = -1;
    return fail("close failed (" + errnoText() + ")");
  }
  fd = -1;
  if (::rename(tmpl.c_str(), path.c_str()) != 0) return fail("rename failed (" + errnoText() + ")");
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

namespace {

// rename() that fails with EEXIST instead of replacing `to`. Where the file
// system has no RENAME_NOREPLACE, a check just before the rename does.
int renameNoReplace(const std::string& from, const std::string& to) {
  int r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (r == 0 || (errno != EINVAL && errno != ENOSYS)) return r;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

constexpr int kMaxAsideCopies = 10000;

}  // namespace

std::string moveAside(const std::string& path, const std::string& tag, std::string* error) {
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    std::string aside = path + "." + tag + "-" + std::to_string(n);
    if (renameNoReplace(path, aside) == 0) return aside;
    if (errno != EEXIST) {
      setError(error, path, "cannot be renamed to " + aside + " (" + errnoText() + ")");
      return {};
    }
  }
  setError(error, path, "too many earlier copies beside it");
  return {};
}

namespace {

// The bytes of `from` in a new file `to`; fails with EEXIST when `to` exists.
int copyNoReplace(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!readWholeFile(from, bytes, std::size_t(1) << 30, nullptr)) return -1;
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  const bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  if (ok) return 0;
  ::unlink(to.c_str());
  errno = saved;
  return -1;
}

}  // namespace

std::string keepCopy(const std::string& path, const std::string& tag, std::string* error) {
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    std::string aside = path + "." + tag + "-" + std::to_string(n);
    int r = ::link(path.c_str(), aside.c_str());
    if (r != 0 && (errno == EPERM || errno == EMLINK || errno == EXDEV || errno == ENOTSUP))
      r = copyNoReplace(path, aside);
    if (r == 0) return aside;
    if (errno != EEXIST) {
      setError(error, path, "cannot be copied to " + aside + " (" + errnoText() + ")");
      return {};
    }
  }
  setError(error, path, "too many earlier copies beside it");
  return {};
}

}  // namespace cf::fileio

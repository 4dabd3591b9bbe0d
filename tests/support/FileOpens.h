#pragma once
// How many times a file is opened while the counter lives, seen from outside
// the program through the kernel's inotify: tests that a document is read
// once need no counter inside the code that reads it.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace cf::test {

class FileOpens {
 public:
  explicit FileOpens(const std::string& path)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
        watching_(fd_ >= 0 && inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE) >= 0) {}
  FileOpens(const FileOpens&) = delete;
  FileOpens& operator=(const FileOpens&) = delete;
  ~FileOpens() {
    if (fd_ >= 0) close(fd_);
  }

  // False when the file does not exist or inotify is not available: a test
  // asserts this first, so that a count of 0 means "not opened".
  bool watching() const { return watching_; }

  // Opens since the counter was made. The kernel queues an event during the
  // open call itself, so every open that has returned is counted. Closes are
  // watched too because the kernel folds identical events in a row into one:
  // with a close between them, two reads are two opens.
  std::size_t count() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->mask & IN_OPEN) ++opens_;
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    return opens_;
  }

 private:
  int fd_;
  bool watching_;
  std::size_t opens_ = 0;
};

}  // namespace cf::test

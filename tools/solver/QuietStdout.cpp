/*
 * Redirects file descriptor 1 to /dev/null and keeps a duplicate to restore it from later.
 */
#include "tools/solver/QuietStdout.h"

#include <fcntl.h>
#include <unistd.h>

namespace cf::solver {

QuietStdout::QuietStdout() {
  std::fflush(stdout);
  saved_ = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  if (saved_ >= 0 && null >= 0) ::dup2(null, 1);
  if (null >= 0) ::close(null);
  if (saved_ >= 0)
    if (std::FILE* f = ::fdopen(::dup(saved_), "w")) report_ = f;
}

QuietStdout::~QuietStdout() {
  // Text still buffered has to drain before descriptor 1 is put back.
  std::fflush(stdout);
  std::fflush(report_);
  if (saved_ >= 0) {
    ::dup2(saved_, 1);
    ::close(saved_);
  }
  if (report_ != stdout) std::fclose(report_);
}

}  // namespace cf::solver

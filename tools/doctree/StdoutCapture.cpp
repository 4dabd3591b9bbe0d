/*
 * Points the standard output descriptor itself at a temporary file, so writes that bypass stdio
 * are caught too.
 */
#include "tools/doctree/StdoutCapture.h"

#include <unistd.h>

namespace cf {

StdoutCapture::StdoutCapture() {
  // Text still buffered from before the capture must go to the old target, not into the file.
  std::fflush(stdout);
  file_ = std::tmpfile();
  if (!file_) return;
  savedFd_ = ::dup(STDOUT_FILENO);
  ::dup2(::fileno(file_), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() {
  finish();
}

std::string StdoutCapture::finish() {
  std::string text;
  if (!file_) return text;
  std::fflush(stdout);
  ::dup2(savedFd_, STDOUT_FILENO);
  ::close(savedFd_);
  std::rewind(file_);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
  std::fclose(file_);
  file_ = nullptr;
  return text;
}

}  // namespace cf

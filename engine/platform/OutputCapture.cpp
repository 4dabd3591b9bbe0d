/*
 * Points the stream's descriptor at a temporary file, keeping a duplicate of the old one to switch
 * back to; a null file_ means no capture is running.
 */
#include "engine/platform/OutputCapture.h"

#include <unistd.h>

namespace cf {

OutputCapture::OutputCapture(std::FILE* stream) : stream_(stream) {
  // Text buffered earlier must reach the real stream, not the capture.
  std::fflush(stream_);
  file_ = std::tmpfile();
  if (!file_) return;
  savedFd_ = ::dup(::fileno(stream_));
  if (savedFd_ < 0 || ::dup2(::fileno(file_), ::fileno(stream_)) < 0) {
    if (savedFd_ >= 0) ::close(savedFd_);
    savedFd_ = -1;
    std::fclose(file_);
    file_ = nullptr;
  }
}

OutputCapture::~OutputCapture() {
  finish();
}

std::string OutputCapture::finish() {
  std::string text;
  if (!file_) return text;
  // Pushes text still buffered into the temporary file before the descriptor is switched back.
  std::fflush(stream_);
  ::dup2(savedFd_, ::fileno(stream_));
  ::close(savedFd_);
  // The duplicated descriptor shares its offset with file_, so writes left it at the end.
  std::rewind(file_);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
  std::fclose(file_);
  file_ = nullptr;
  return text;
}

}  // namespace cf

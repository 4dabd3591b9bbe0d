#pragma once
// Collects what the process writes to one of its standard streams, at the
// file-descriptor level, between construction and finish(): libraries that
// write straight to standard error (the sound libraries probing for a
// device) are caught too. Nothing written meanwhile reaches the stream.

#include <cstdio>
#include <string>

namespace cf {

class OutputCapture {
 public:
  // `stream` is stdout or stderr.
  explicit OutputCapture(std::FILE* stream);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Restores the stream and returns what was written meanwhile; "" on a
  // second call.
  std::string finish();

 private:
  std::FILE* stream_;
  std::FILE* file_ = nullptr;
  int savedFd_ = -1;
};

}  // namespace cf

#pragma once
// Collects what the program writes to standard output (the runtime's load
// messages go there) between construction and finish().

#include <cstdio>
#include <string>

namespace cf {

class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  // Restores standard output and returns what was written meanwhile.
  std::string finish();

 private:
  std::FILE* file_ = nullptr;
  int savedFd_ = -1;
};

}  // namespace cf

#pragma once
// The game's scene factories and the runtime write their lines to standard
// output on every load, and a solver loads a level hundreds of times. While
// one of these lives, standard output goes nowhere and report() writes to
// where it went before.

#include <cstdio>

namespace cf::solver {

class QuietStdout {
 public:
  QuietStdout();
  ~QuietStdout();
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;
  std::FILE* report() const { return report_; }

 private:
  int saved_ = -1;
  std::FILE* report_ = stdout;
};

}  // namespace cf::solver

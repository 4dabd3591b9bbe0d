#pragma once
// One problem found in a content source, reported as "file:line: message".

#include <string>
#include <vector>

namespace cf::content {

struct BuildError {
  std::string file;  // path as given on the command line, or a source-relative name
  int line = 0;      // 1-based; 0 when the problem concerns the whole file
  std::string message;

  std::string format() const {
    if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
    return file + ": " + message;
  }
};

using BuildErrors = std::vector<BuildError>;

}  // namespace cf::content

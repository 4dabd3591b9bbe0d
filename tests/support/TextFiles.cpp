/*
 * Copies whole files to and from strings unchanged, in binary mode.
 */
#include "tests/support/TextFiles.h"

#include <fstream>
#include <iterator>

namespace cf::test {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string writeText(const std::string& path, const std::string& text) {
  // The temporary stream closes at the semicolon, before the path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

}  // namespace cf::test

#pragma once
// Whole files as text, for tests that write a document, a script or a save
// by hand and read back what the code under test wrote.

#include <string>

namespace cf::test {

// The file's bytes; "" when it cannot be read.
std::string readText(const std::string& path);
// Replaces the file with `text` (bytes as given) and returns its path.
std::string writeText(const std::string& path, const std::string& text);

}  // namespace cf::test

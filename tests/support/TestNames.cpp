/*
 * Rewrites a by-value copy byte by byte; "a b" and "a-b" both give "a_b".
 */
#include "tests/support/TestNames.h"

#include <cctype>

namespace cf::test {

std::string testNameFrom(std::string text) {
  for (char& ch : text)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return text;
}

}  // namespace cf::test

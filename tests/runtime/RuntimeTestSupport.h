#pragma once
// Shared set-up of the runtime tests: a headless director of a chosen frame
// size and the runtime fixture folder as resource root; documents written on
// the fly come from tests/support.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessStart.h"
#include "tests/support/InlineDocument.h"
#include "tests/support/LogCapture.h"

namespace cf::testing_support {

inline std::string fixturesRoot() {
  return std::string(CF_TEST_FIXTURES) + "/runtime/";
}

// A fresh director on a headless frame; fixtures as the resource root.
inline void startEngine(int widthPx = 1024, int heightPx = 768) {
  ASSERT_TRUE(test::startHeadless(widthPx, heightPx, fixturesRoot()));
}

using namespace test::doc;
using test::captureLog;

}  // namespace cf::testing_support

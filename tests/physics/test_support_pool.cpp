// Drains the autorelease pool after every test, as the director does after
// every frame, so that leak checkers see only real leaks.

#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

class DrainPoolAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { cf::AutoreleasePool::getInstance()->clear(); }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
  return true;
}();

}  // namespace

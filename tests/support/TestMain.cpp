// The one main of every test program. Objects a test autoreleases are
// released when it ends, as the director releases them after every frame, so
// that each test leaves nothing behind for the next one and leak checkers see
// only real leaks. Tests run headless: SDL gets its dummy video and audio
// drivers and the software renderer unless the caller chose others.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Ref.h"

namespace {

class DrainAutoreleasePool : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { cf::AutoreleasePool::getInstance()->clear(); }
  // Suite set-up and tear-down may autorelease too.
  void OnTestSuiteEnd(const testing::TestSuite&) override {
    cf::AutoreleasePool::getInstance()->clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new DrainAutoreleasePool);
  int status = RUN_ALL_TESTS();
  cf::AutoreleasePool::getInstance()->clear();
  return status;
}

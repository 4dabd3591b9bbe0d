// The one main of every test program. Objects a test autoreleases are
// released when it ends, as the director releases them after every frame, so
// that each test leaves nothing behind for the next one and leak checkers see
// only real leaks. The engine's resource root is put back as it was before
// the test and the save folder override is cleared (no program starts with
// one), however the test ended, so that a test that moves them cannot hand
// them on to the next one. Tests run headless: SDL gets its dummy video
// and audio drivers and the software renderer unless the caller chose others.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Ref.h"
#include "engine/data/FileUtils.h"

namespace {

class EachTestStartsClean : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    resourceRoot_ = cf::FileUtils::getInstance()->getResourceRoot();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    cf::AutoreleasePool::getInstance()->clear();
    cf::FileUtils::getInstance()->setResourceRoot(resourceRoot_);
    cf::FileUtils::getInstance()->setWritablePath("");
  }
  // Suite set-up and tear-down may autorelease too.
  void OnTestSuiteEnd(const testing::TestSuite&) override {
    cf::AutoreleasePool::getInstance()->clear();
  }

  std::string resourceRoot_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new EachTestStartsClean);
  int status = RUN_ALL_TESTS();
  cf::AutoreleasePool::getInstance()->clear();
  return status;
}

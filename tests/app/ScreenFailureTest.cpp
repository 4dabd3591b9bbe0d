// A screen whose document is refused after the start would leave the old
// scene on screen for good (the logo, or a level frozen on its time bonus):
// the run ends instead, with one line naming the screen and its document,
// and a non-zero status, as a bad first scene does. (A --level run ends at
// its outcome line unless --frames carries it on to the next screen.)

#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/ResourceOverlay.h"

namespace cf {
namespace {

TEST(ScreenFailure, AScreenThatCannotBeShownEndsTheRunFailed) {
  const std::string solution = std::string(CF_TEST_SOURCE_DIR) + "/content/solutions/1.script";
  const std::string wrongPlay =
      std::string(CF_TEST_FIXTURES) + "/wrong_plays/2-triangle-on-post.script";
  struct Case {
    const char* document;
    std::string args;
    const char* line;
  };
  const Case cases[] = {
      {"MainMenu.lhplist", "--frames 330", "the main menu could not be shown"},
      {"ResultScreen.lhplist", "--frames 1800 --level 1 --script " + solution,
       "the result screen could not be shown"},
      {"GameOverScreen.lhplist", "--frames 1800 --level 2 --script " + wrongPlay,
       "the failure screen could not be shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    test::ResourceOverlay resources(CF_TEST_RESOURCES);
    const std::string path = std::string("Publish/") + c.document;
    resources.write(path, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>x");
    test::TempDir saves;
    test::GameRun run = test::runGame(
        "--headless " + c.args + " --resources " + resources.root() + " --save-dir " + saves.path(),
        "2>&1 >/dev/null");
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string expected =
        std::string("cairnfall: ") + c.line + ": " + path + " is not a document: ";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace cf

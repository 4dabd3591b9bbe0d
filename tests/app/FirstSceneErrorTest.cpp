// When the first scene cannot be loaded the game says which file and why,
// instead of only that it could not start.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

// Starts the built game for one frame per broken first scene and compares its exit status and
// error text with what is expected. The redirections work from left to right: errors go to the
// captured stream first, then normal output is dropped, so swapping them would lose both.
test::GameRun runGame(const std::string& args) {
  return test::runGame("--headless --frames 1 " + args, "2>&1 >/dev/null");
}

TEST(FirstScene, FailureNamesTheFileAndTheReason) {
  test::TempDir tmp;
  std::ofstream(tmp / "garbage.lhplist") << "\x1b[2J not xml";
  // Well-formed XML, unlike the garbage file, so it gets past parsing and is turned down only by
  // the scene loader.
  std::ofstream(tmp / "nodevices.lhplist")
      << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>aspect</key>"
         "<integer>0</integer></dict></plist>";
  const std::string resources = std::string(" --resources ") + CF_TEST_RESOURCES;
  struct Case {
    const char* what;
    std::string args;
    std::string line;
  };
  // The slash binds tighter than the plus, so each file path is joined before the option text
  // around it. The last case gives no --scene, which makes the game look for its own first scene.
  const Case cases[] = {
      {"missing --scene file", "--scene " + tmp / "none.lhplist" + resources,
       tmp / "none.lhplist" + " not found (looked for " + tmp / "none.lhplist" + ")"},
      {"relative --scene file names the resource folder",
       "--scene Publish/none.lhplist" + resources,
       "Publish/none.lhplist not found (looked for " + std::string(CF_TEST_RESOURCES) +
           "/Publish/none.lhplist)"},
      {"a folder", "--scene " + tmp.path() + resources,
       tmp.path() + " is not readable: a folder, not a regular file"},
      {"not a property list", "--scene " + tmp / "garbage.lhplist" + resources,
       tmp / "garbage.lhplist" + " is not a document: malformed XML"},
      {"a property list the loader refuses", "--scene " + tmp / "nodevices.lhplist" + resources,
       tmp / "nodevices.lhplist" + " was refused by the scene loader"},
      {"resource folder without the game", "--resources " + tmp.path(),
       "Publish/logoScreen.lhplist not found (looked for " + tmp.path() +
           "Publish/logoScreen.lhplist)"},
  };
  for (const Case& c : cases) {
    test::GameRun run = runGame(c.args);
    EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output;
    const std::string expected = "cairnfall: the first scene could not be loaded: " + c.line;
    // A substring search, so other error lines may surround the expected one.
    EXPECT_NE(run.output.find(expected), std::string::npos) << c.what << "\n" << run.output;
    // The garbage file begins with an escape byte, which would turn up here if the message quoted
    // the file's content unfiltered.
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << c.what << ": raw bytes shown";
  }
}

}  // namespace
}  // namespace cf

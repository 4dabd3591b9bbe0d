// --save-dir is checked when the game starts, not at its first save: a folder
// that cannot hold saves stops the game with one line and a failing status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/app/GameRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

// The game for one frame; `saveDir` empty: no --save-dir, and the default
// folder under `home`.
test::GameRun runGame(const std::string& saveDir, const std::string& home = "") {
  const std::string args = "--headless --frames 1 --resources " + std::string(CF_TEST_RESOURCES);
  if (home.empty()) return test::runGame(args + " --save-dir '" + saveDir + "'");
  // The child inherits our environment: swap it for the run.
  test::ScopedEnv homeForRun("HOME", home.c_str());
  test::ScopedEnv xdgForRun("XDG_DATA_HOME", "");
  return test::runGame(args);
}

TEST(SaveDirOption, UnusableFoldersStopTheGameAtStart) {
  test::TempDir tmp;
  std::ofstream(tmp / "plain") << "x";
  const bool root = ::geteuid() == 0;
  const std::string readOnly = root ? "/sys" : tmp / "locked";
  if (!root) {
    ::mkdir(readOnly.c_str(), 0700);
    ::chmod(readOnly.c_str(), 0500);
  }
  const std::pair<std::string, const char*> refused[] = {
      {tmp / "plain", "is a file"},
      {tmp / "plain/saves", "cannot be created"},
      {readOnly, "is not writable"},
  };
  for (const auto& [dir, reason] : refused) {
    test::GameRun run = runGame(dir);
    EXPECT_EQ(run.status, 2) << dir << "\n" << run.output;
    EXPECT_NE(run.output.find(std::string("cairnfall: --save-dir: the save folder ")),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
  }
  test::GameRun fine = runGame(tmp / "saves");
  EXPECT_EQ(fine.status, 0) << fine.output;

  // Without --save-dir an unusable default folder only warns: the game is
  // still playable.
  test::GameRun warned = runGame("", readOnly);
  EXPECT_EQ(warned.status, 0) << warned.output;
  EXPECT_NE(warned.output.find("; progress will not be saved"), std::string::npos) << warned.output;
  if (!root) ::chmod(readOnly.c_str(), 0700);
}

}  // namespace
}  // namespace cf

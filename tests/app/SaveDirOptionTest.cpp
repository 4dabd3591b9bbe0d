// --save-dir is checked when the game starts, not at its first save: a folder
// that cannot hold saves stops the game with one line and a failing status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/app/GameRun.h"
#include "tests/engine_data/TempDir.h"

namespace cf {
namespace {

test::GameRun runGame(const std::string& saveDir) {
  return test::runGame("--headless --frames 1 --resources " + std::string(CF_TEST_RESOURCES) +
                       " --save-dir '" + saveDir + "'");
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
  if (!root) ::chmod(readOnly.c_str(), 0700);
}

}  // namespace
}  // namespace cf

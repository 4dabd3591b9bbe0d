// --save-dir is checked when the game starts, not at its first save: a folder
// that cannot hold saves stops the game with one line and a failing status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "tests/engine_data/TempDir.h"

namespace cf {
namespace {

struct GameRun {
  int status = -1;
  std::string output;  // standard error and output
};

GameRun runGame(const std::string& saveDir) {
  const std::string cmd = std::string(CF_TEST_BINARY_DIR) +
                          "/app/cairnfall --headless --frames 1 --resources " + CF_TEST_RESOURCES +
                          " --save-dir '" + saveDir + "' 2>&1";
  GameRun run;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return run;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) run.output += buf;
  int raw = ::pclose(p);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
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
    GameRun run = runGame(dir);
    EXPECT_EQ(run.status, 2) << dir << "\n" << run.output;
    EXPECT_NE(run.output.find(std::string("cairnfall: --save-dir: the save folder ")),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
  }
  GameRun fine = runGame(tmp / "saves");
  EXPECT_EQ(fine.status, 0) << fine.output;
  if (!root) ::chmod(readOnly.c_str(), 0700);
}

}  // namespace
}  // namespace cf

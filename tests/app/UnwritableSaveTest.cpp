// A won level whose progress cannot be written says so: the log gives the
// reason (not a misleading "File does not exist"), the result screen shows
// it (tests/screens), and the run exits non-zero.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

std::string levelOneRun(const std::string& saves) {
  return std::string(CF_TEST_BINARY_DIR) + "/app/cairnfall --headless --level 1 --script " +
         CF_TEST_SOURCE_DIR + "/content/solutions/1.script --resources " + CF_TEST_RESOURCES +
         " --save-dir " + saves;
}

void expectNotSaved(const test::GameRun& run, const std::string& reason) {
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("level 1 won"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("cairnfall: progress was not saved: "), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("File does not exist"), std::string::npos) << run.output;
}

TEST(UnwritableSave, AFolderWhereTheSaveShouldBe) {
  test::TempDir saves;
  std::filesystem::create_directory(saves / "levelData.plist");
  expectNotSaved(test::runCommand(levelOneRun(saves.path()) + " 2>&1"),
                 "levelData.plist is a folder, not a file");
}

TEST(UnwritableSave, AFullDisk) {
  // A small file system of its own, seen only by this command: saves made,
  // then the disk filled, then a level won.
  test::TempDir mountPoint;
  const std::string saves = mountPoint / "saves";
  const std::string script = "mount -t tmpfs -o size=256k tmpfs " + mountPoint.path() +
                             " || exit 77; " + std::string(CF_TEST_BINARY_DIR) +
                             "/app/cairnfall --headless --frames 1 --save-dir " + saves +
                             " --resources " + CF_TEST_RESOURCES + " >/dev/null 2>&1 || exit 78; " +
                             "dd if=/dev/zero of=" + mountPoint / "fill" +
                             " bs=4k >/dev/null 2>&1; " + levelOneRun(saves) + " 2>&1";
  test::GameRun run = test::runCommand("unshare -rm sh -c '" + script + "' 2>&1");
  if (run.status == 77) GTEST_SKIP() << "no tmpfs can be mounted here: " << run.output;
  ASSERT_NE(run.status, 78) << run.output;
  expectNotSaved(run, "No space left on device");
}

}  // namespace
}  // namespace cf

// --watch N: a level's kept run, recorded while its committed solution was
// played, replays to the very same outcome line, saves nothing, and takes
// no input from the player but the way out; a kept run that does not read,
// or no longer ends as recorded, is dropped with one log line.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

const std::string kResources = std::string(" --resources ") + CF_TEST_RESOURCES;

std::string solution(int level) {
  return std::string(CF_TEST_SOURCE_DIR) + "/content/solutions/" + std::to_string(level) +
         ".script";
}

// A file as it is on disk: written again, it is another inode.
struct FileState {
  ino_t inode = 0;
  std::string bytes;
  bool operator==(const FileState&) const = default;
};
FileState stateOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_ino, test::readText(path)};
}

// Plays level N's solution into `saves`; its outcome line.
std::string playSolution(int level, const test::TempDir& saves) {
  test::GameRun run =
      test::runGame("--headless --level " + std::to_string(level) + " --script " + solution(level) +
                        " --save-dir " + saves.path() + kResources,
                    "2>/dev/null");
  EXPECT_EQ(run.status, 0);
  return run.output;
}

test::GameRun watch(int level, const test::TempDir& saves, const std::string& more = "",
                    const std::string& redirect = "2>/dev/null") {
  return test::runGame("--headless --watch " + std::to_string(level) + " --save-dir " +
                           saves.path() + kResources + more,
                       redirect);
}

// The lines of `text` that contain `part`.
int linesWith(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// One level per mechanic: plain platforms, water, the match-three rules.
class WatchKeptRun : public ::testing::TestWithParam<int> {};

TEST_P(WatchKeptRun, ReplaysToTheRecordedOutcomeAndSavesNothing) {
  const int level = GetParam();
  test::TempDir saves;
  const std::string played = playSolution(level, saves);
  ASSERT_EQ(played.rfind("level " + std::to_string(level) + " won: ", 0), 0u) << played;
  const std::string kept = saves / ("replay-" + std::to_string(level) + ".txt");
  ASSERT_TRUE(std::filesystem::exists(kept));
  const FileState levelData = stateOf(saves / "levelData.plist");
  const FileState gameData = stateOf(saves / "GameData.plist");
  const FileState run = stateOf(kept);

  test::GameRun watched = watch(level, saves);
  EXPECT_EQ(watched.status, 0);
  EXPECT_EQ(watched.output, played);
  EXPECT_EQ(stateOf(saves / "levelData.plist"), levelData) << "a watched run saves nothing";
  EXPECT_EQ(stateOf(saves / "GameData.plist"), gameData);
  EXPECT_EQ(stateOf(kept), run) << "a run of this build is kept as it is";
}

INSTANTIATE_TEST_SUITE_P(OnePerMechanic, WatchKeptRun, ::testing::Values(3, 34, 48));

TEST(WatchOption, ThePlayersInputIsIgnoredButTheWayOut) {
  test::TempDir saves, files;
  const std::string played = playSolution(3, saves);
  // A tap on the pause button, a drag over the drop band and Space: each
  // would change a played level.
  const std::string meddling = test::writeText(files / "meddling.script",
                                               "3.5 tap 1084 52\n"
                                               "4.2 down 300 110\n4.6 up 300 110\n"
                                               "5.0 key down space\n5.1 key up space\n");
  EXPECT_EQ(watch(3, saves, " --script " + meddling).output, played);

  const std::string leave =
      test::writeText(files / "leave.script", "5.0 key down escape\n5.1 key up escape\n");
  test::GameRun left = watch(3, saves, " --frames 600 --script " + leave, "2>&1 >/dev/null");
  EXPECT_EQ(left.status, 0);
  EXPECT_EQ(linesWith(left.output, "Scene: Publish/MainMenu.lhplist: DID INIT OK"), 1)
      << "Escape leads to the main menu\n"
      << left.output;
  EXPECT_EQ(watch(3, saves, " --frames 600 --script " + leave).output, "")
      << "the run was left before its end: no outcome";
}

TEST(WatchOption, AKeptRunThatDoesNotHoldIsDroppedWithOneLine) {
  test::TempDir saves;
  const std::string played = playSolution(3, saves);
  const std::string kept = saves / "replay-3.txt";
  const std::string text = test::readText(kept);

  // Recorded as scoring one point more than it does.
  const std::size_t outcome = text.find("outcome ") + 8;
  std::string wrong = text;
  wrong.insert(text.find(' ', outcome), "1");
  test::writeText(kept, wrong);
  test::GameRun mismatched = watch(3, saves, "", "2>&1");
  EXPECT_EQ(mismatched.status, 1) << "what was asked for did not happen";
  EXPECT_EQ(linesWith(mismatched.output, "Replays: "), 1) << mismatched.output;
  EXPECT_EQ(linesWith(mismatched.output, "replay-3.txt dropped: it ends \"" +
                                             played.substr(0, played.size() - 1) + "\""),
            1)
      << mismatched.output;
  EXPECT_FALSE(std::filesystem::exists(kept));

  test::writeText(kept, text.substr(0, text.size() / 2));
  test::GameRun corrupt = watch(3, saves, "", "2>&1");
  EXPECT_EQ(corrupt.status, 2);
  EXPECT_EQ(linesWith(corrupt.output, "Replays: "), 1) << corrupt.output;
  EXPECT_EQ(linesWith(corrupt.output, "replay-3.txt dropped: line "), 1) << corrupt.output;
  EXPECT_EQ(linesWith(corrupt.output, "cairnfall: no run of level 3 is kept"), 1) << corrupt.output;
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(WatchOption, ARunOfAnotherBuildThatStillHoldsBecomesThisBuilds) {
  test::TempDir saves;
  const std::string played = playSolution(3, saves);
  const std::string kept = saves / "replay-3.txt";
  const std::string text = test::readText(kept);
  const std::size_t build = text.find("build ") + 6;
  std::string older = text;
  older[build] = older[build] == '0' ? '1' : '0';
  test::writeText(kept, older);
  test::GameRun watched = watch(3, saves, "", "2>&1 >/dev/null");
  EXPECT_EQ(watched.status, 0);
  EXPECT_EQ(linesWith(watched.output, "Replays: "), 0) << watched.output;
  EXPECT_EQ(test::readText(kept), text);
}

}  // namespace
}  // namespace cf

// The kept runs beside the saves: the best of each level stays, a run of
// another build gives way to an equal one of this build, and a file that
// does not read is dropped with one log line and nothing else.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/ReplayFile.h"
#include "game/ReplayIdentity.h"
#include "game/ReplayStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

// The frame is taken from the score, so 500 and 900 give different events, and the remainder keeps
// it below 1000, well inside the range of frames a run may hold. Two runs of equal score differ
// only by identity.
ReplayRun runOf(int level, int score, ReplayIdentity identity) {
  ReplayRun run;
  run.level = level;
  run.identity = identity;
  run.outcome = {score, 1, 1, 30};
  ReplayEvent down;
  down.frame = std::uint32_t(score % 1000);  // tells runs apart
  run.events = {down};
  return run;
}

class ReplayStore : public ::testing::Test {
 protected:
  // Members are built in the order they are declared: the resource root and the save folder must
  // stand before now_ asks for the identity of level 3.
  test::ScopedResourceRoot resources_{CF_TEST_RESOURCES};
  test::ScopedSaveFolder saves_;
  const ReplayIdentity now_ = replay::currentIdentity(3);
  // Flipping one bit makes a build that surely differs from the current one while the content
  // stays equal.
  const ReplayIdentity older_{now_.build ^ 1, now_.content};

  // A failed load is reported but does not stop the test, as a function that returns a value
  // cannot use ASSERT; the caller then compares an empty run.
  ReplayRun kept(int level) {
    ReplayRun run;
    EXPECT_TRUE(replay::loadKeptRun(level, run));
    return run;
  }
};

TEST_F(ReplayStore, KeepsTheBestRunOfEachLevel) {
  struct Step {
    const char* what;
    ReplayRun offered;
    bool kept;
  };
  // The order matters, as each offer meets what the earlier ones left. The 500 of the older build
  // gives way to the 500 of this build, but that one holds against another 500 whose content
  // differs.
  const Step steps[] = {
      {"the first win", runOf(3, 500, older_), true},
      {"a lower score", runOf(3, 400, now_), false},
      {"as good, of this build: sure to replay", runOf(3, 500, now_), true},
      {"as good again: the first stays", runOf(3, 500, {now_.build, now_.content ^ 1}), false},
      {"a higher score", runOf(3, 900, now_), true},
  };
  ReplayRun best;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(replay::keepIfBest(s.offered), s.kept);
    if (s.kept) best = s.offered;
    EXPECT_EQ(kept(3), best);
  }
  EXPECT_FALSE(std::filesystem::exists(saves_ / "replay-4.txt")) << "one file per level";
  EXPECT_EQ(replay::keptRunPath(3), saves_ / "replay-3.txt");
}

TEST_F(ReplayStore, AFileThatDoesNotReadIsDroppedWithOneLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // Valid text, so it is refused only because it lies under the name of level 3.
  const std::string ofLevel5 = replay::formatRun(runOf(5, 100, now_));
  const Case cases[] = {
      {"not a run", "levelData\n", "line 1: not a replay of this game"},
      {"another level's run", ofLevel5, "it holds a run of level 5"},
      {"too big to read", std::string(replay::kMaxFileBytes + 1, 'x'), "file too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = saves_ / "replay-3.txt";
    test::writeText(path, c.text);
    test::LogCapture log;
    // Asking is enough to drop the file: this one call must write the log line and remove the
    // file.
    EXPECT_FALSE(replay::hasKeptRun(3));
    ASSERT_EQ(log.lines.size(), 1u) << log.text();
    EXPECT_EQ(log.lines[0].rfind("Replays: " + path + " dropped: ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    EXPECT_FALSE(std::filesystem::exists(path));
    // A score of 1 is enough, since the dropped file no longer counts as a run to beat.
    EXPECT_TRUE(replay::keepIfBest(runOf(3, 1, now_))) << "the level keeps its next win";
    std::filesystem::remove(path);
  }
}

TEST_F(ReplayStore, AWriteCutShortLeavesTheKeptRunAsItWas) {
  ASSERT_TRUE(replay::keepIfBest(runOf(3, 700, now_)));
  // A kill between writing and renaming leaves the temporary file only.
  test::writeText(saves_ / "replay-3.txt.tmp-1234", "cairnfall replay 1\nlevel");
  // No other store call stands between writing the temporary file and the check below, so this
  // load must both return the full run and clear the leftover away.
  EXPECT_EQ(kept(3), runOf(3, 700, now_));
  EXPECT_FALSE(std::filesystem::exists(saves_ / "replay-3.txt.tmp-1234"));
}

}  // namespace
}  // namespace cf

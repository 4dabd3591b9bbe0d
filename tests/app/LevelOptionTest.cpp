// --level N: refused levels are one line and status 2; a played level ends a
// headless run with its result line (the committed solutions are replayed by
// the level_solution_N tests).

#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

const std::string kResources = std::string(" --resources ") + CF_TEST_RESOURCES;

TEST(LevelOption, RefusedLevelsNameTheProblem) {
  struct Case {
    const char* args;
    const char* line;
  };
  const Case cases[] = {
      {"--level 0", "bad value '0' for --level (expected a level number from 1 to 60)"},
      {"--level 61", "bad value '61' for --level (expected a level number from 1 to 60)"},
      {"--level 59", "there is no level 59 yet (no Publish/59.lhplist in the game's content)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    test::GameRun run =
        test::runGame(std::string("--headless ") + c.args + kResources, "2>&1 >/dev/null");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), std::string("cairnfall: ") + c.line);
  }
}

TEST(LevelOption, UntouchedLevelEndsTheRunWhenTheClockRunsOut) {
  test::TempDir saves;
  test::GameRun run =
      test::runGame("--headless --window 284x160 --level 1 --save-dir " + saves.path() + kResources,
                    "2>/dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("\nlevel 1 failed: time\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("level 1 ", run.output.find("level 1 failed") + 1), std::string::npos)
      << "exactly one result line";
}

// Paused, the level waits for a Continue the played-out script never gives:
// the run stops, says so and fails, rather than running on unseen.
TEST(LevelOption, ScriptEndingWhilePausedEndsTheRunUnfinished) {
  test::TempDir dir;
  const std::string script = test::writeText(
      dir.path() + "/pause.script", "8.0 tap 568 140\n9.0 key down back\n9.1 key up back\n");
  test::GameRun run = test::runGame("--headless --window 284x160 --level 1 --script " + script +
                                        " --save-dir " + dir.path() + kResources,
                                    "2>/dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("level 1 unfinished: paused\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("failed"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace cf

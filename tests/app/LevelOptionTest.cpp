// --level N: refused levels are one line and status 2; a played level ends a
// headless run with its result line (the committed solutions are replayed by
// the level_solution_N tests).

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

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
  EXPECT_EQ(run.output, "level 1 failed: time\n") << "the outcome, alone on standard output";
}

// Standard output is for what a caller parses; everything else is the log,
// one "Module: text" line each, and the run builds nothing after its outcome.
TEST(LevelOption, SolutionReplayPrintsOnlyItsOutcomeAndLogsTheRest) {
  auto replay = [](const std::string& redirect) {
    test::TempDir saves;
    return test::runGame("--headless --window 284x160 --level 1 --script " +
                             std::string(CF_TEST_SOURCE_DIR) + "/content/solutions/1.script" +
                             " --save-dir " + saves.path() + kResources,
                         redirect);
  };
  test::GameRun out = replay("2>/dev/null");
  EXPECT_EQ(out.status, 0);
  EXPECT_TRUE(std::regex_match(out.output, std::regex("level 1 won: [^\n]*\n"))) << out.output;

  test::GameRun log = replay("2>&1 >/dev/null");
  EXPECT_EQ(log.status, 0);
  std::istringstream lines(log.output);
  int built = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(std::regex_match(line, std::regex("[A-Z][A-Za-z]*: .+"))) << line;
    if (line.find("DID INIT OK") != std::string::npos) ++built;
  }
  EXPECT_EQ(built, 1) << "only the level's scene is built:\n" << log.output;
}

// The sound libraries' own lines while SDL looks for a device (ALSA writes
// one per failed step) come down to the game's one line.
TEST(LevelOption, NoSoundDeviceIsOneLine) {
  test::TempDir saves;
  test::GameRun run = test::runCommand(
      "SDL_AUDIODRIVER=alsa AUDIODEV=no-such-pcm " + std::string(CF_TEST_BINARY_DIR) +
      "/app/cairnfall --headless --window 284x160 --frames 30 --level 2 --save-dir " +
      saves.path() + kResources + " 2>&1 >/dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
  std::istringstream lines(run.output);
  int soundOff = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Audio: ", 0) == 0 && line.find("sound is off") != std::string::npos) ++soundOff;
  EXPECT_EQ(soundOff, 1) << run.output;
}

}  // namespace
}  // namespace cf

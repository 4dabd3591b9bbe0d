// --level N: refused levels are one line and status 2; a played level ends a
// headless run with its result line (the committed solutions are replayed by
// the level_solution_N tests).

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "engine/base/Value.h"
#include "engine/data/Plist.h"
#include "game/GameData.h"
#include "game/LevelData.h"
#include "game/LevelRecord.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

const std::string kResources = std::string(" --resources ") + CF_TEST_RESOURCES;

TEST(LevelOption, RefusedLevelsNameTheProblem) {
  // The missing level is looked for in an empty content folder, so that the
  // case still holds once every level of the game has its document.
  test::TempDir noContent;
  const std::string emptyResources = " --resources " + noContent.path();
  struct Case {
    const char* args;
    const std::string& resources;
    const char* line;
  };
  const Case cases[] = {
      {"--level 0", kResources, "bad value '0' for --level (expected a level number from 1 to 60)"},
      {"--level 61", kResources,
       "bad value '61' for --level (expected a level number from 1 to 60)"},
      {"--level 59", emptyResources,
       "there is no level 59 yet (no Publish/59.lhplist in the game's content)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    test::GameRun run =
        test::runGame(std::string("--headless ") + c.args + c.resources, "2>&1 >/dev/null");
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

// A first start straight into a level that is lost saves nothing from the
// level, but leaves both save files with their defaults, as a first start
// through the menus does.
TEST(LevelOption, FirstStartByALostLevelWritesBothSaveFilesWithTheirDefaults) {
  test::TempDir saves;
  test::GameRun run =
      test::runGame("--headless --window 284x160 --level 2 --save-dir " + saves.path() + kResources,
                    "2>/dev/null");
  ASSERT_NE(run.output.find("level 2 failed: time"), std::string::npos) << run.output;

  ValueMap settings;
  ASSERT_TRUE(plist::readValueMapFromFile(saves / GameData::kFileName, settings));
  EXPECT_TRUE(settings["Sound"].asBool());
  EXPECT_FALSE(settings["1"].asBool()) << "the first zone is open";
  for (const char* zone : {"2", "3", "4"}) EXPECT_TRUE(settings[zone].asBool()) << zone;

  ValueMap levels;
  ASSERT_TRUE(plist::readValueMapFromFile(saves / LevelData::kFileName, levels));
  EXPECT_EQ(levels.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i + 1);
    const LevelRecord expected = LevelRecord::defaultsFor(i);
    const ValueVector& items = levels["Level" + std::to_string(i + 1)].asValueVector();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].asString(), std::to_string(expected.levelNumber));
    EXPECT_EQ(items[1].asBool(), expected.locked);
    EXPECT_EQ(items[2].asString(), std::to_string(expected.state));
    EXPECT_EQ(items[3].asString(), "0");
    EXPECT_EQ(items[4].asString(), "0");
  }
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

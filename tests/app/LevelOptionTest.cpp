// --level N: refused levels are one line and status 2; a played level ends a
// headless run with its result line (the committed solutions are replayed by
// the level_solution_N tests).

#include <gtest/gtest.h>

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

// The pieces hints are made of, without a level: a solution script read as
// plays, the outline of a body cut into convex pieces, and the hint records
// with their file.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/InputScript.h"
#include "game/HintRecords.h"
#include "game/HintSolution.h"
#include "game/ShapeOutline.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

using test::readSaveFile;

// A script that does not parse is reported with the parser's own message, but EXPECT lets the run
// go on, so the caller still compares whatever plays come out of it.
std::vector<SolutionPlay> playsOf(const char* text) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(parseInputScript(text, "t.script", script, &error)) << error;
  return SolutionPlays(script);
}

// The fingers case fixes the order: the second finger goes down last at (2, 2) but is let go
// first, at 2, so its play precedes the one that ends at 3.
TEST(SolutionPlaysTest, EachPressWithItsReleaseInTheOrderTheyEnd) {
  const struct {
    const char* what;
    const char* script;
    std::vector<SolutionPlay> plays;
  } cases[] = {
      {"a press and its release; moves between do not count",
       "1 down 10 20\n1.2 move 30 40\n1.5 up 50 60\n",
       {{{10, 20}, {50, 60}}}},
      {"a tap", "2 tap 5 6\n", {{{5, 6}, {5, 6}}}},
      {"fingers apart, by their release",
       "1 down 1 1\n1 finger 1 down 2 2\n2 finger 1 up 3 3\n3 up 4 4\n",
       {{{2, 2}, {3, 3}}, {{1, 1}, {4, 4}}}},
      {"a release without a press, keys and scrolls are not plays",
       "1 up 9 9\n2 key down space\n3 key up space\n4 scroll 1\n",
       {}},
      {"a press never let go is not a play", "1 down 1 1\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SolutionPlay> got = playsOf(c.script);
    // The loop below indexes both lists with one counter, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(got.size(), c.plays.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].press.x, c.plays[i].press.x);
      EXPECT_EQ(got[i].press.y, c.plays[i].press.y);
      EXPECT_EQ(got[i].release.x, c.plays[i].release.x);
      EXPECT_EQ(got[i].release.y, c.plays[i].release.y);
    }
  }
}

// Shoelace sum, signed: with y up, a counter-clockwise loop is positive and a clockwise one
// negative. For rect(0, 0, 10, 10) the four terms are 0, 100, 100 and 0, half of which is 100. An
// empty loop gives 0.
float area(const std::vector<Vec2>& loop) {
  float a = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    // The remainder pairs the last corner with the first, which closes the loop.
    const Vec2 p = loop[i], q = loop[(i + 1) % loop.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

// Corners run counter-clockwise from the lower left as long as x0 < x1 and y0 < y1; swapping one
// pair would turn the sign of area().
std::vector<Vec2> rect(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Corner counts show what joining does. Two halves of a bar lose the edge at x = 10, yet (10, 0)
// and (10, 10) stay as corners on the straight sides, so the loop has 6 corners and not 4. The
// plus has 4 on the bar, 4 at the arms' outer ends and 4 where they meet: 12, around 1200 + 400 +
// 400 = 2000.
TEST(ShapeOutlineTest, PiecesJoinIntoTheRimOfTheirUnion) {
  const struct {
    const char* what;
    std::vector<std::vector<Vec2>> pieces;
    std::vector<std::size_t> corners;  // per loop
    float area;
  } cases[] = {
      {"one piece", {rect(0, 0, 10, 10)}, {4}, 100},
      {"a clockwise piece comes out counter-clockwise",
       {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
       {4},
       100},
      {"two halves of a bar: the seam goes", {rect(0, 0, 10, 10), rect(10, 0, 20, 10)}, {6}, 200},
      // A plus as a tall bar and two arms that meet it partway along its sides.
      {"a plus: edges met partway are cut where the arms meet",
       {rect(-10, -30, 10, 30), rect(-30, -10, -10, 10), rect(10, -10, 30, 10)},
       {12},
       2000},
      {"pieces apart stay apart", {rect(0, 0, 1, 1), rect(5, 5, 6, 6)}, {4, 4}, 2},
      {"a shared corner a hair apart, as metres give it back",
       {rect(0, 0, 10, 10), {{10.02f, 0}, {20, 0}, {20, 10}, {10, 10.01f}}},
       {6},
       200},
      {"fewer than three corners are skipped", {{{0, 0}, {1, 1}}}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ShapeOutline loops = OutlineOfPieces(c.pieces);
    // Loops are matched to the expected counts by index, so this must hold before the loop reads
    // c.corners.
    ASSERT_EQ(loops.size(), c.corners.size());
    float total = 0;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      EXPECT_EQ(loops[i].size(), c.corners[i]);
      // Checked per loop, because a clockwise loop would only lower the total and could be
      // mistaken for a wrong shape.
      EXPECT_GT(area(loops[i]), 0) << "counter-clockwise";
      total += area(loops[i]);
    }
    // The tolerance leaves room for the pieces a hair apart, whose areas add up to about 199.95.
    EXPECT_NEAR(total, c.area, 0.5f);
  }
}

// Levels are counted from 0 here and from 1 in the file, so level 4 is stored as "Level5". One
// loss is not enough for a hint; the second in a row makes it due.
TEST(HintRecordsTest, TheRowOfFailuresAndTheHintedWinsLiveInTheirOwnFile) {
  test::ScopedSaveFolder saves;
  HintRecords records = HintRecords::Load();
  EXPECT_FALSE(records.HintDue(4));
  records.LevelLost(4);
  EXPECT_FALSE(records.HintDue(4));
  records.LevelLost(4);
  EXPECT_TRUE(records.HintDue(4));
  ASSERT_TRUE(records.Save());

  HintRecords again = HintRecords::Load();
  EXPECT_EQ(again.of(4).failedInARow, 2) << "kept across restarts";
  EXPECT_TRUE(again.HintDue(4));
  again.LevelWon(4, true);
  EXPECT_FALSE(again.HintDue(4)) << "a win ends the row";
  again.LevelLost(4);
  // The loss before it makes the row 1 again, so the checks below show that a win without a hint
  // also ends the row but leaves winsWithHint at 1.
  again.LevelWon(4, false);
  EXPECT_EQ(again.of(4).winsWithHint, 1);
  EXPECT_EQ(again.of(4).failedInARow, 0);
  EXPECT_EQ(again.of(60).failedInARow, 0) << "out of range: nobody's record";
  ASSERT_TRUE(again.Save());
  // Read as a plain property list and not through HintRecords, so a mistake shared by its loading
  // and saving would still show in the key names.
  ValueMap file = readSaveFile(saves / HintRecords::kFileName);
  EXPECT_EQ(file["Level5"].asValueMap()["WinsWithHint"].asInt(), 1);
  EXPECT_EQ(file["Level5"].asValueMap()["FailedInARow"].asInt(), 0);
}

TEST(HintRecordsTest, WhatTheFileHoldsBeyondTheRecordsIsWrittenBack) {
  test::ScopedSaveFolder saves;
  test::writeText(saves / HintRecords::kFileName,
                  R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Level1</key><dict><key>FailedInARow</key><string>3</string><key>WinsWithHint</key><integer>2</integer></dict>
<key>Level2</key><string>damaged</string>
<key>Note</key><string>kept</string>
</dict></plist>)");
  // Level1 has its count as text and must still read as 3; Level2 is no dictionary at all, so its
  // record starts from 0.
  HintRecords records = HintRecords::Load();
  EXPECT_EQ(records.of(0).failedInARow, 3) << "a count written as text reads too";
  EXPECT_EQ(records.of(0).winsWithHint, 2);
  EXPECT_EQ(records.of(1).failedInARow, 0);
  // Only level 0 changes, from 3 to 4. A save that wrote out every record would put a dictionary
  // over Level2's text, and one that wrote only known keys would drop Note.
  records.LevelLost(0);
  ASSERT_TRUE(records.Save());
  ValueMap file = readSaveFile(saves / HintRecords::kFileName);
  EXPECT_EQ(file["Level1"].asValueMap()["FailedInARow"].asInt(), 4);
  EXPECT_EQ(file["Level2"].asString(), "damaged") << "untouched since loading: as it was";
  EXPECT_EQ(file["Note"].asString(), "kept");
}

}  // namespace
}  // namespace cf

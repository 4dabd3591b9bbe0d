// The solver program as a level designer runs it: a level no play can win
// is reported unsolved within its tries, a shipped level is solved from
// scratch and the game replays the script it wrote to the same outcome.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using cf::test::runCommand;
using cf::test::TempDir;

// Blank lines are dropped, so back() is the last line with text: "a\n\nb\n" gives "a" and "b".
// Empty output gives an empty list, on which back() must not be called.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Standard error is merged into the output, so the tests can check messages whichever stream they
// were written to. The arguments go into the command unquoted, so a path with a space in it would
// be split.
std::string solver(const std::string& args) {
  return std::string(CF_SOLVER_PROGRAM) + " " + args + " 2>&1";
}

TEST(SolverProgram, ALevelNoPlayCanWinIsUnsolvedWithinItsTries) {
  const cf::test::ProgramRun run =
      runCommand(solver("--level 15 --tries 150 --resources " CF_TEST_LEVEL_FIXTURES));
  EXPECT_NE(run.status, 0) << run.output;
  const std::vector<std::string> lines = linesOf(run.output);
  // The warning is read from the line before the last; with a single line, the unsigned index
  // size() - 2 would wrap round to a huge number.
  ASSERT_GE(lines.size(), 2u) << run.output;
  std::smatch m;
  ASSERT_TRUE(
      std::regex_match(lines.back(), m, std::regex(R"(level 15 unsolved after (\d+) tries)")))
      << run.output;
  // The count comes from the program's own closing line and may be below 150, but not above it.
  EXPECT_LE(std::stoi(m[1]), 150);
  // The star already in its slot is a design warning, before the last line.
  EXPECT_EQ(
      lines[lines.size() - 2].rfind("warning: level 15: the dark star \"shapeStarGreySide\"", 0),
      0u)
      << run.output;
}

TEST(SolverProgram, AWinFoundFromScratchReplaysThroughTheGameToTheSameOutcome) {
  TempDir dir;
  const std::string script = dir / "3.script";
  const cf::test::ProgramRun run =
      runCommand(solver("--level 3 --resources " CF_TEST_RESOURCES " --out " + script));
  ASSERT_EQ(run.status, 0) << run.output;
  std::smatch m;
  // The match results point into this string, so it needs a name and must outlive every use of m
  // below.
  const std::string last = linesOf(run.output).back();
  ASSERT_TRUE(std::regex_match(
      last, m,
      std::regex(R"(level 3 solved: stars (\d+) of (\d+), score (\d+), time left (\d+) s, )"
                 R"(chance \d+(\.\d)? %, tolerance \d+ pt, effort \d+ tries)")))
      << run.output;
  // The first two groups are the stars won and the stars offered, so "1 of 1" passes and "1 of 2"
  // does not.
  EXPECT_EQ(m[1], m[2]) << "not every star";

  std::ifstream file(script);
  std::stringstream text;
  text << file.rdbuf();
  // rfind with position 0 tests only the start of the text. If no script was written, the text is
  // empty and the check fails too.
  EXPECT_EQ(text.str().rfind("# Morning Star, level 3: found by the solver", 0), 0u) << text.str();

  // The game runs as a separate process with its own save folder inside the temporary directory,
  // so it shares only the script file and the resources with the solver.
  const cf::test::ProgramRun game = runCommand(
      std::string(CF_GAME_PROGRAM) + " --headless --level 3 --script " + script + " --save-dir " +
      (dir / "saves") + " --resources " CF_TEST_RESOURCES " 2>/dev/null");
  EXPECT_EQ(game.status, 0);
  // The line expected from the game is built from the solver's figures: score 120, stars 1 of 1
  // and time left 40 would give "level 3 won: score 120, stars 1 of 1, time left 40 s".
  const std::string expected = "level 3 won: score " + m[3].str() + ", stars " + m[1].str() +
                               " of " + m[2].str() + ", time left " + m[4].str() + " s";
  // The added line break makes the outcome end its line, so text after the seconds would fail the
  // check, while other lines around it are allowed.
  EXPECT_NE(game.output.find(expected + "\n"), std::string::npos)
      << "expected: " << expected << "\ngame printed:\n"
      << game.output;
}

// A level the search cannot win in its tries is still graded on the
// committed solution a designer proved; a script that does not win proves
// nothing.
TEST(SolverProgram, ACommittedSolutionIsGradedAsItStands) {
  TempDir dir;
  const std::string solution = std::string(CF_TEST_SOURCE_DIR) + "/content/solutions/3.script";
  // The game plays the committed script first, and its score and time left become the figures the
  // solver must report for the same script.
  const cf::test::ProgramRun game = runCommand(
      std::string(CF_GAME_PROGRAM) + " --headless --level 3 --script " + solution + " --save-dir " +
      (dir / "saves") + " --resources " CF_TEST_RESOURCES " 2>/dev/null");
  std::smatch won;
  const std::string outcome = linesOf(game.output).back();
  ASSERT_TRUE(std::regex_match(
      outcome, won, std::regex(R"(level 3 won: score (\d+), stars 1 of 1, time left (\d+) s)")))
      << game.output;
  // Three tries are too few for the search here, so the effort reads "over 3 tries" instead of a
  // count, while the stars, score and time come from the given script. The captured figures are
  // digits only and can go into the pattern unescaped.
  const cf::test::ProgramRun run = runCommand(
      solver("--level 3 --tries 3 --solution " + solution + " --resources " CF_TEST_RESOURCES));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::regex_match(
      linesOf(run.output).back(),
      std::regex("level 3 solved: stars 1 of 1, score " + won[1].str() + ", time left " +
                 won[2].str() +
                 R"( s, chance \d+(\.\d)? %, tolerance \d+ pt, effort over 3 tries)")))
      << run.output;

  const std::string wrong =
      std::string(CF_TEST_FIXTURES) + "/wrong_plays/3-triangle-in-the-middle.script";
  // The same command with a losing script must fail: it names the script that does not win, and
  // still closes with the unsolved line.
  const cf::test::ProgramRun lost = runCommand(
      solver("--level 3 --tries 3 --solution " + wrong + " --resources " CF_TEST_RESOURCES));
  EXPECT_NE(lost.status, 0) << lost.output;
  EXPECT_NE(lost.output.find("level 3: " + wrong + " does not win with every star"),
            std::string::npos)
      << lost.output;
  EXPECT_EQ(linesOf(lost.output).back(), "level 3 unsolved after 3 tries") << lost.output;
}

TEST(SolverProgram, ALevelThatCannotBePlayedOrABadCommandIsOneLineAndAFailure) {
  // The directory stays empty: it serves as a resource folder without levels, and the "missing"
  // and "no" folders under it are never created.
  TempDir empty;
  struct Case {
    std::string args;
    std::string firstLine;
  };
  const Case cases[] = {
      {"--level 1 --resources " + empty.path(),
       "solver: level 1: there is no level 1 (no Publish/1.lhplist in " + empty.path() + ")"},
      {"--level 1 --resources " + (empty / "missing"),
       "solver: level 1: no resource folder " + (empty / "missing")},
      {"--level 61", "solver: --level takes a level number 1-60, not 61"},
      {"--level 2 --tries many", "solver: --tries takes 1-1000000, not many"},
      {"--tries 5", "solver: --level N is needed"},
      {"--level 3 --out " + (empty / "no/3.script"),
       "solver: --out " + (empty / "no/3.script") + ": no folder " + (empty / "no")},
  };
  // Only the first output line is compared, but in full, so a change in a message's wording or in
  // the path it names fails its case.
  for (const Case& c : cases) {
    const cf::test::ProgramRun run = runCommand(solver(c.args));
    EXPECT_NE(run.status, 0) << c.args;
    const std::vector<std::string> lines = linesOf(run.output);
    ASSERT_FALSE(lines.empty()) << c.args;
    EXPECT_EQ(lines.front(), c.firstLine) << c.args;
  }
}

}  // namespace

// solver: finds a full-star win of one level by playing it in this process,
// writes it as an input script the game replays, and grades the level.

#include <SDL_log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "game/ProgressTables.h"
#include "tools/solver/Figures.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/QuietStdout.h"
#include "tools/solver/Search.h"

namespace {

using namespace cf::solver;

// Goes to standard output for --help and to standard error after a complaint about the command
// line.
const char* kUsage =
    "usage: solver --level N [--resources DIR] [--out FILE] [--tries K] [--seed S]\n"
    "              [--solution FILE]\n"
    "  --level N      the level to solve, 1-60\n"
    "  --resources D  the built resource folder (default: the game's own)\n"
    "  --out FILE     write the win found as an input script (cairnfall --script FILE)\n"
    "  --tries K      plays the search may make before it gives up (default 1000)\n"
    "  --seed S       seed of the random plays behind the chance figure (default 1)\n"
    "  --solution F   grade this script (a committed solution) instead of the win the\n"
    "                 search finds: stars, score, time left, tolerance and the warnings\n"
    "                 are its own; effort is still the search's (\"over K\" when the\n"
    "                 search finds no win of its own in K tries)\n"
    "Figures: chance is the share of 200 random plays (each shape dropped at a random x\n"
    "over the platforms and a random height in the drop band, 0.5-3 s after the one\n"
    "before; where there are pumps, one held for 0-5 s after the last drop) that win\n"
    "with every star; tolerance is the largest d of 1-20 points such that the win\n"
    "found, with every drop moved d points left and d points right (x only), still\n"
    "wins with every star at every shift up to d; effort is the plays the search\n"
    "made up to its first full-star win.\n"
    "CF_SOLVER_TRACE=1 in the environment prints every try of the search to standard\n"
    "error: what each drop lands over (platform index, 1000+ star slot, -2 pump), how\n"
    "it ended, and its script.\n";

// Level 0 means none was given, since valid levels start at 1; an empty string means the option
// was left out.
struct Options {
  int level = 0;
  std::string resources, out, solution;
  int tries = 1000;
  unsigned long long seed = 1;
};

// Takes the whole text as a decimal integer from lo to hi, and leaves `out` untouched otherwise.
// errno is cleared first because strtoll sets it on overflow but does not reset it on success.
// "12x" fails on the leftover x, and an empty text on the first check.
bool parseNumber(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (*text == '\0' || *end != '\0' || errno != 0 || v < lo || v > hi) return false;
  out = v;
  return true;
}

// "" when the command line is sound; the complaint otherwise.
std::string parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Help and version end the process here, so arguments after them are not looked at, and
    // --level is not asked for.
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (a == "--version") {
      std::printf("solver %s\n", CF_VERSION);
      std::exit(0);
    }
    // Checked before the value is fetched, so an unknown name at the end of the line is reported
    // as unknown and not as lacking a value.
    if (a != "--level" && a != "--resources" && a != "--out" && a != "--tries" && a != "--seed" &&
        a != "--solution")
      return "unknown argument: " + a;
    if (i + 1 >= argc) return a + " needs a value";
    const char* v = argv[++i];
    long long n = 0;
    if (a == "--level") {
      if (!parseNumber(v, 1, cf::progress::kLevelCount, n))
        return std::string("--level takes a level number 1-60, not ") + v;
      o.level = int(n);
    } else if (a == "--tries") {
      if (!parseNumber(v, 1, 1000000, n)) return std::string("--tries takes 1-1000000, not ") + v;
      o.tries = int(n);
    } else if (a == "--seed") {
      if (!parseNumber(v, 0, (1LL << 62), n)) return std::string("bad --seed value: ") + v;
      o.seed = (unsigned long long)n;
    } else if (a == "--solution") {
      o.solution = v;
    } else if (a == "--resources") {
      o.resources = v;
    } else {
      o.out = v;
    }
  }
  if (o.level == 0) return "--level N is needed";
  if (!o.out.empty()) {
    // Checked before the search, which may take a while.
    std::error_code ec;
    // A bare file name has an empty parent and means the current folder, so it passes. With the
    // error code, a failed lookup counts as "no folder" instead of throwing.
    const std::filesystem::path folder = std::filesystem::path(o.out).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      return "--out " + o.out + ": no folder " + folder.string();
  }
  return {};
}

}  // namespace

// Exit codes: 0 for a graded win, 1 when the level cannot be opened, stays unsolved or the script
// cannot be written, 2 for a command line or solution script that cannot be used.
int main(int argc, char** argv) {
  Options o;
  if (std::string error = parseArgs(argc, argv, o); !error.empty()) {
    std::fprintf(stderr, "solver: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  // Made after the arguments are parsed, so help and version still reach the real standard output.
  // From here on results go through report() and errors to standard error, which is not
  // redirected.
  QuietStdout quiet;
  // Every try saves and loads settings and logs it; the report is what counts.
  cf::setLogSink({[](void*, std::string_view, std::string_view) {}, nullptr});
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  std::FILE* report = quiet.report();
  cf::FileUtils* files = cf::FileUtils::getInstance();
  const std::string resources =
      o.resources.empty() ? files->findResourceRoot(CF_RESOURCE_DIR) : o.resources;

  LevelTrial trial;
  std::string error;
  if (!trial.open(o.level, resources, &error)) {
    std::fprintf(stderr, "solver: level %d: %s\n", o.level, error.c_str());
    return 1;
  }
  // Reading the script needs the level's pumps, so the trial is opened first. It is read before
  // the search, so an unreadable one ends the run without that wait.
  Plan given;
  if (!o.solution.empty() && !planFromScript(o.solution, trial.layout().pumps, given, &error)) {
    std::fprintf(stderr, "solver: %s\n", error.c_str());
    return 2;
  }
  Search search(trial, o.tries);
  search.setTrace(std::getenv("CF_SOLVER_TRACE") != nullptr);
  const SearchResult found = search.run();
  // What the figures are of: the committed solution where one is given.
  SearchResult graded = found;
  // A solution that wins replaces only the plan and its result; tries and effort stay those of the
  // search. One that does not win makes the level count as unsolved below, even if the search
  // found a win.
  if (!o.solution.empty()) {
    // The default probe has no x positions, as only the outcome matters here.
    const TrialResult played = trial.play(given, Probe());
    if (played.wonAllStars()) {
      graded.solved = true;
      graded.plan = given;
      graded.result = played;
    } else {
      // A try can end three ways without the full win: with an outcome to describe, lost before an
      // outcome came, or with neither.
      const std::string why = played.finished ? ": " + cf::describeLevelOutcome(played.outcome)
                              : played.lost   ? ": it loses"
                                              : " (no outcome)";
      std::fprintf(report, "level %d: %s does not win with every star%s\n", o.level,
                   o.solution.c_str(), why.c_str());
      graded.solved = false;
    }
  }
  auto warn = [&] {
    for (const std::string& w : designWarnings(trial.layout(), graded))
      std::fprintf(report, "warning: level %d: %s\n", o.level, w.c_str());
  };
  if (!graded.solved) {
    warn();
    std::fprintf(report, "level %d unsolved after %d tries\n", o.level, found.tries);
    return 1;
  }
  const Grades grades = gradeLevel(trial, graded, o.seed);
  // What is written is the search's own win, even when the figures are of a given solution; if the
  // search found none, no file is opened.
  if (!o.out.empty() && found.solved) {
    std::ofstream file(o.out);
    file << scriptText(found.plan, scriptHeader(trial.layout(), found));
    // The stream buffers its output, so a failed write may show only at the flush. A file that
    // could not be opened is caught here too.
    if (!file.flush()) {
      std::fprintf(stderr, "solver: cannot write %s\n", o.out.c_str());
      return 1;
    }
  }
  warn();
  std::fprintf(report, "level %d: %d tries in the search, %d random plays, %d tolerance plays\n",
               o.level, found.tries, grades.randomPlays, grades.tolerancePlays);
  if (!found.solved)
    std::fprintf(report, "level %d: the search found no win of its own; the figures are of %s\n",
                 o.level, o.solution.c_str());
  // Without a win the effort is only a lower bound: 1000 tries spent give "over 1000".
  const std::string effort =
      found.solved ? std::to_string(found.effort) : "over " + std::to_string(found.tries);
  const cf::LevelOutcome& out = graded.result.outcome;
  std::fprintf(report,
               "level %d solved: stars %d of %d, score %d, time left %d s, chance %s %%, "
               "tolerance %d pt, effort %s tries\n",
               o.level, out.stars, out.maxStars, out.score, out.timeLeft,
               formatPercent(grades.chance).c_str(), grades.tolerance, effort.c_str());
  return 0;
}

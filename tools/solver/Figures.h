#pragma once
// How hard a solved level is, and what its design rules say about it.

#include <random>
#include <string>
#include <vector>

#include "tools/solver/LevelTrial.h"
#include "tools/solver/Search.h"

namespace cf::solver {

// Random plays behind the chance figure, and the shifts the tolerance tries.
constexpr int kRandomPlays = 200;
constexpr int kMostTolerance = 20;

struct Grades {
  double chance = 0;  // percent of random plays won with every star
  int tolerance = 0;  // points
  int randomPlays = 0, tolerancePlays = 0;
};

// One random play: each queued shape 0.5-3 s after the one before, at a
// random x over a platform (chosen by width) and a random height in the drop
// band, moved up out of any platform the level would send it back from; with
// pumps, one held for 0-5 s soon after the last drop.
Plan randomPlan(const LevelLayout& layout, std::mt19937_64& random);
Grades gradeLevel(LevelTrial& trial, const SearchResult& found, unsigned long long seed);

// "warning: level N: " lines (without that prefix) for a solved level: a
// star won whatever is played, a win whose score counts no shape at rest,
// a win that leaves more than 45 s on the clock.
std::vector<std::string> designWarnings(const LevelLayout& layout, const SearchResult& found);
// The comment lines that head the script of a win.
std::vector<std::string> scriptHeader(const LevelLayout& layout, const SearchResult& found);
// "12.5", "100", "0": at most one decimal.
std::string formatPercent(double percent);

}  // namespace cf::solver

#pragma once
// The search for a full-star win: shape by shape, a beam of the most
// promising openings. Every candidate is one try from the start (the game is
// deterministic, so a replayed opening is the same opening); an opening that
// loses or has a drop sent back is dropped at once, and the rest are ranked
// by stars already in place, shapes at rest, score and how near the
// surface under each empty star slot is to holding a star there. Each pass
// widens the beam and the choices (more drop points, waits, heights, pumps)
// until a win is found or the tries run out.

#include <functional>
#include <map>
#include <string>

#include "tools/solver/LevelTrial.h"

namespace cf::solver {

struct SearchResult {
  bool solved = false;
  Plan plan;           // the best full-star win found
  TrialResult result;  // its try
  int tries = 0;       // plays the search made
  int effort = 0;      // plays up to the first full-star win
};

// The knobs of one pass of the search.
struct Pass {
  int beam = 3;
  std::vector<double> waits{0};  // seconds after rest at which a drop may come
  float gridStep = 0;            // 0: drop points from the geometry only
  std::vector<float> margins{20};
  bool pumpsBetweenDrops = false;
};
std::vector<Pass> defaultPasses();

class Search {
 public:
  Search(LevelTrial& trial, int maxTries) : trial_(trial), maxTries_(maxTries) {}
  SearchResult run();
  // How much an opening promises (higher is better); NaN for one that is lost.
  double promise(const TrialResult& r, const std::vector<float>& probeXs, int dropsDone) const;

 private:
  struct Candidate {
    Plan plan;
    TrialResult result;
    double value = 0;
  };
  // Plays `plan` unless played before; false when the tries have run out.
  bool evaluate(const Plan& plan, const Probe& probe, TrialResult& out);
  std::vector<Plan> children(const Candidate& parent, const Pass& pass,
                             const std::vector<float>& xs) const;
  std::vector<Plan> pumpVariants(const Plan& plan) const;
  bool out() const { return tries_ >= maxTries_; }

  LevelTrial& trial_;
  int maxTries_;
  int tries_ = 0;
  std::map<std::string, TrialResult> seen_;
};

}  // namespace cf::solver

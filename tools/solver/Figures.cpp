/*
 * Measures how forgiving a solved level is and puts the findings into words. gradeLevel plays
 * random plans through a LevelTrial to estimate the chance of winning blindly, then replays the
 * found plan shifted sideways until it stops winning. The remaining functions turn the layout and
 * the search result into warnings, script comments and a percentage text. The trial must already
 * have opened the level, since both its layout and its plays are used.
 */
#include "tools/solver/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/ProgressTables.h"

namespace cf::solver {

namespace {

// A solution that leaves more than this on the clock is too easy a level.
constexpr int kMostTimeLeft = 45;

double uniform(std::mt19937_64& random, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random);
}

bool onPlatform(const LevelLayout& layout, Vec2 p) {
  for (const Rect& r : layout.platformTests)
    if (r.containsPoint(p)) return true;
  return false;
}

}  // namespace

// Picks each x in two draws, a span weighted by its width and then a point within it, so that a
// wide platform gets proportionally more drops than a narrow one. Spans use only their x and
// width; the zero y and height carry no meaning.
Plan randomPlan(const LevelLayout& layout, std::mt19937_64& random) {
  std::vector<Rect> spans;
  double total = 0;
  for (const Rect& r : layout.platforms) {
    const float x0 = std::max(r.getMinX(), layout.band.getMinX());
    const float x1 = std::min(r.getMaxX(), layout.band.getMaxX());
    if (x1 <= x0) continue;
    spans.push_back(Rect(x0, 0, x1 - x0, 0));
    total += x1 - x0;
  }
  // With no platform inside the band, the whole width of the band serves as the one span.
  if (spans.empty()) spans.push_back(Rect(layout.band.getMinX(), 0, layout.band.size.width, 0));
  if (total <= 0) total = spans.front().size.width;
  Plan plan;
  double t = layout.playStart;
  for (const QueuedShape& shape : layout.queue) {
    double pick = uniform(random, 0, total);
    // Starting from the last span covers a pick that rounding leaves just past the final width.
    Rect span = spans.back();
    for (const Rect& s : spans) {
      // With widths 100 and 300, a pick of 150 passes the first span, becomes 50 and falls in the
      // second.
      if (pick <= s.size.width) {
        span = s;
        break;
      }
      pick -= s.size.width;
    }
    Vec2 at(float(uniform(random, span.getMinX(), span.getMaxX())),
            float(uniform(random, layout.band.getMinY(), layout.band.getMaxY())));
    // A player sees the blinking and lets go just above the platform.
    for (const Rect& r : layout.platformTests)
      if (r.containsPoint(at)) at.y = std::min(layout.band.getMaxY(), r.getMaxY() + shape.halfSize);
    // Lifting the point out of one platform can put it inside another; the top of the band is the
    // last resort.
    if (onPlatform(layout, at)) at.y = layout.band.getMaxY();
    const double press = roundUpToTenth(t + uniform(random, 0.5, 3.0));
    plan.steps.push_back({PlanStep::Kind::Drop, press, press + kHoldSeconds, at, shape.name});
    // The next press is timed from this release, so holds do not overlap.
    t = press + kHoldSeconds;
  }
  if (!layout.pumps.empty()) {
    const Vec2 pump = layout.pumps[std::size_t(
        std::uniform_int_distribution<int>(0, int(layout.pumps.size()) - 1)(random))];
    const double press = roundUpToTenth(t + uniform(random, 0.5, 1.5));
    plan.steps.push_back({PlanStep::Kind::Pump, press,
                          roundUpToTenth(press + uniform(random, 0.1, 5.0)), pump, "pump"});
  }
  return plan;
}

// Expects a found plan that wins unshifted, as that is not tested again here. One generator runs
// through all the random plays, so each continues the sequence that the seed began.
Grades gradeLevel(LevelTrial& trial, const SearchResult& found, unsigned long long seed) {
  Grades g;
  const Probe probe;
  std::mt19937_64 random(seed);
  int wins = 0;
  for (int i = 0; i < kRandomPlays; ++i) {
    wins += trial.play(randomPlan(trial.layout(), random), probe).wonAllStars();
    ++g.randomPlays;
  }
  g.chance = 100.0 * wins / kRandomPlays;
  for (int d = 1; d <= kMostTolerance; ++d) {
    bool holds = true;
    for (float sign : {1.0f, -1.0f}) {
      // A distance counts only if both directions win. If 1 to 4 points hold and 5 fails to the
      // left, the tolerance is 4 after 10 plays.
      ++g.tolerancePlays;
      if (!trial.play(found.plan.shifted({sign * float(d), 0}), probe).wonAllStars()) {
        holds = false;
        break;
      }
    }
    if (!holds) break;
    g.tolerance = d;
  }
  return g;
}

// The first two checks need only the layout; the other two read the result and so ask for a solved
// search first.
std::vector<std::string> designWarnings(const LevelLayout& layout, const SearchResult& found) {
  std::vector<std::string> w;
  for (const std::string& star : layout.freeStars)
    w.push_back("the star \"" + star + "\" is counted without the player placing anything");
  if (layout.darkStarsInSlotsAtStart > 0)
    w.push_back(std::to_string(layout.darkStarsInSlotsAtStart) +
                " dark star(s) already rest in a star slot when play begins");
  if (found.solved && found.result.awarded == 0)
    w.push_back("the win's score counts no shape at rest (score " +
                std::to_string(found.result.outcome.score) + ")");
  if (found.solved && found.result.outcome.timeLeft > kMostTimeLeft)
    w.push_back("the win leaves " + std::to_string(found.result.outcome.timeLeft) +
                " s on the clock (more than " + std::to_string(kMostTimeLeft) + ")");
  return w;
}

std::vector<std::string> scriptHeader(const LevelLayout& layout, const SearchResult& found) {
  // Levels count from 1 but the progress tables from 0, hence the subtraction.
  const int zone = progress::zoneOfLevel(layout.level - 1);
  const LevelOutcome& o = found.result.outcome;
  char play[64];
  std::snprintf(play, sizeof play, "%.1f", layout.playStart);
  return {std::string(progress::kZoneNames[std::size_t(zone)]) + ", level " +
              std::to_string(layout.level) + ": found by the solver (tools/solver) in " +
              std::to_string(found.effort) + " tries.",
          "It wins with stars " + std::to_string(o.stars) + " of " + std::to_string(o.maxStars) +
              ", score " + std::to_string(o.score) + ", time left " + std::to_string(o.timeLeft) +
              " s. Play starts at " + play + " s.",
          "A held shape sits 150 points above the finger; each press waits for the",
          "shape to arrive (0.25 s) before letting go at the same place.",
          "Points: design points, y up."};
}

std::string formatPercent(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", percent);
  std::string s = text;
  // Drops a zero decimal after rounding, so 99.96 becomes "100.0" and then "100", while 12.5 stays
  // as it is.
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

}  // namespace cf::solver

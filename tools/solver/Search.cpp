/*
 * Looks for a win with every star by a beam search over openings, one drop deeper each round.
 * run() plays the empty plan for its surface samples, children() turns a parent's samples into
 * plans with one more drop, evaluate() plays them and promise() ranks those that may go into the
 * next beam. At the last drop the outcome itself is judged, and near wins are tried again with a
 * pump hold added.
 */
#include "tools/solver/Search.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/solver/Candidates.h"

namespace cf::solver {

namespace {

// Pump holds tried after the last drop (seconds), and before a drop.
constexpr double kPumpHolds[] = {2.0, 3.5, 5.0};
constexpr double kPumpHoldsBetween[] = {1.5, 3.0};
// A press needs this much of the clock left (the level clock runs 60 s).
constexpr double kLastPress = 59.0;
// The gap under an empty slot counts at most this much (points).
constexpr float kWorstGap = 300;

std::string probeKey(const Plan& plan, const Probe& probe) {
  std::string key = scriptEvents(plan);
  for (double w : probe.waitsAfterRest) key += "|" + std::to_string(w);
  return key;
}

// Openings that leave the level the same way are one opening.
std::string signature(const TrialResult& r) {
  // Positions count in tens of points, so shapes at x 118 and 123 both give 12 and openings a few
  // points apart collapse into one. The letter keeps a state that came to rest apart from one that
  // did not.
  std::string s = std::to_string(r.score) + (r.rested ? "r" : "m");
  for (const Vec2& p : r.shapes)
    s += ":" + std::to_string(int(std::lround(p.x / 10))) + "," +
         std::to_string(int(std::lround(p.y / 10)));
  return s;
}

// A plan without steps answers `start`, so the first drop is timed from the moment play begins.
double lastRelease(const Plan& plan, double start) {
  double t = start;
  for (const PlanStep& s : plan.steps) t = std::max(t, s.release);
  return t;
}

// What each drop of a plan lands over, in order: a platform (its index),
// else a star slot, else nothing in particular. Openings that put their
// shapes over the same things are alternatives of one idea.
std::string regionPath(const Plan& plan, const LevelLayout& l) {
  std::string path;
  for (const PlanStep& s : plan.steps) {
    // -1 means no match yet, and both loops run only while it holds: a pump's -2 skips them, and a
    // platform goes before a slot. Only x is compared. A drop over platform 2 and slot 0 adds
    // "2/", one over slot 0 alone "1000/".
    int region = -1;
    if (s.kind == PlanStep::Kind::Pump) region = -2;
    for (std::size_t i = 0; i < l.platforms.size() && region == -1; ++i)
      if (s.at.x >= l.platforms[i].getMinX() && s.at.x <= l.platforms[i].getMaxX()) region = int(i);
    for (std::size_t i = 0; i < l.slots.size() && region == -1; ++i)
      if (s.at.x >= l.slots[i].getMinX() && s.at.x <= l.slots[i].getMaxX()) region = 1000 + int(i);
    path += std::to_string(region) + "/";
  }
  return path;
}

// Needs at least one entry; on a tie the lower index stays.
std::size_t nearestIndex(const std::vector<float>& xs, float x) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < xs.size(); ++i)
    if (std::fabs(xs[i] - x) < std::fabs(xs[best] - x)) best = i;
  return best;
}

}  // namespace

std::vector<Pass> defaultPasses() {
  // The first pass keeps the defaults of Pass. Order matters, since run() starts the next pass
  // only when the ones before it found no win.
  std::vector<Pass> passes(4);
  passes[1].beam = 6;
  passes[1].gridStep = 40;
  passes[2].beam = 4;
  passes[2].waits = {0, 2.5, 5};
  passes[2].margins = {20, 70};
  passes[2].pumpsBetweenDrops = true;
  passes[3].beam = 10;
  passes[3].waits = {0, 2.5, 5};
  passes[3].gridStep = 20;
  passes[3].margins = {20, 70};
  passes[3].pumpsBetweenDrops = true;
  return passes;
}

// Only a real play counts as a try; a remembered result is handed out even after the tries have
// run out.
bool Search::evaluate(const Plan& plan, const Probe& probe, TrialResult& out) {
  const std::string key = probeKey(plan, probe);
  if (auto it = seen_.find(key); it != seen_.end()) {
    out = it->second;
    return true;
  }
  if (this->out()) return false;
  out = trial_.play(plan, probe);
  ++tries_;
  seen_.emplace(key, out);
  return true;
}

double Search::promise(const TrialResult& r, const std::vector<float>& probeXs,
                       int dropsDone) const {
  if (r.refused || r.lost) return std::nan("");
  const LevelLayout& l = trial_.layout();
  // Stars outweigh rest, and rest outweighs the usual score: two stars at rest with 1500 points
  // give 2000 + 100 + 15 = 2115.
  double v = 1000.0 * r.starsNow + (r.rested ? 100.0 : 0.0) + r.score / 100.0;
  float starHalf = 0;
  for (std::size_t i = std::size_t(dropsDone); i < l.queue.size() && starHalf == 0; ++i)
    if (l.queue[i].darkStar) starHalf = l.queue[i].halfSize;
  if (starHalf == 0 || r.samples.empty() || probeXs.empty()) return v;
  for (const Rect& slot : l.slots) {
    bool held = false;
    for (const Vec2& p : r.shapes) held = held || slot.containsPoint(p);
    if (held) continue;
    // A star lying on the surface would have its centre at s + starHalf, and the gap is how far
    // that is from the slot's middle. Surface 200, half size 20 and a slot middle at 250 leave 30
    // points and cost 3; no surface at all costs 30.
    const float s = r.samples[0].surface[nearestIndex(probeXs, slot.getMidX())];
    const float gap =
        std::isnan(s) ? kWorstGap : std::min(kWorstGap, std::fabs(s + starHalf - slot.getMidY()));
    v -= gap / 10.0;
  }
  return v;
}

std::vector<Plan> Search::children(const Candidate& parent, const Pass& pass,
                                   const std::vector<float>& xs) const {
  const LevelLayout& l = trial_.layout();
  const int k = parent.plan.drops();
  std::vector<Plan> out;
  if (k >= int(l.queue.size())) return out;
  const QueuedShape& shape = l.queue[std::size_t(k)];
  const double after = lastRelease(parent.plan, l.playStart);
  for (std::size_t w = 0; w < pass.waits.size() && w < parent.result.samples.size(); ++w) {
    const Sample& sample = parent.result.samples[w];
    // The script holds tenths of a second, so the press is rounded up to one, and it comes at
    // least 0.1 s after the last release. A sample at 7.23 s after a release at 6.0 s gives 7.3.
    const double press = std::max(roundUpToTenth(sample.time), roundUpToTenth(after + 0.1));
    if (press + kHoldSeconds > kLastPress) continue;
    for (float margin : pass.margins) {
      for (std::size_t i = 0; i < xs.size(); ++i) {
        const float y = dropHeight(l, xs[i], sample.surface[i], shape.halfSize, margin);
        if (std::isnan(y)) continue;
        Plan p = parent.plan;
        p.steps.push_back(
            {PlanStep::Kind::Drop, press, press + kHoldSeconds, {xs[i], y}, shape.name});
        out.push_back(std::move(p));
      }
    }
  }
  if (pass.pumpsBetweenDrops && !l.pumps.empty() && !parent.result.samples.empty()) {
    // Fixed before the loop because pumped plans are appended to the same vector; without it they
    // would be pumped again.
    const std::size_t plain = out.size();
    for (std::size_t c = 0; c < plain; ++c) {
      for (const Vec2& pump : l.pumps) {
        for (double hold : kPumpHoldsBetween) {
          Plan p = out[c];
          PlanStep drop = p.steps.back();
          p.steps.pop_back();
          // The pump takes the drop's press time and the drop moves behind it: a press at 7.3 held
          // 1.5 s lifts at 8.8, and the drop then runs from 9.0 to 9.5. Its place is still the one
          // measured before the pump ran.
          const double press = drop.press;
          p.steps.push_back({PlanStep::Kind::Pump, press, press + hold, pump, "pump"});
          drop.press = roundUpToTenth(press + hold + 0.2);
          drop.release = drop.press + kHoldSeconds;
          if (drop.release > kLastPress) continue;
          p.steps.push_back(drop);
          out.push_back(std::move(p));
        }
      }
    }
  }
  return out;
}

std::vector<Plan> Search::pumpVariants(const Plan& plan) const {
  const LevelLayout& l = trial_.layout();
  std::vector<Plan> out;
  // Each variant holds one pump once, so two pumps give six plans.
  const double press = roundUpToTenth(lastRelease(plan, l.playStart) + 1.0);
  for (const Vec2& pump : l.pumps)
    for (double hold : kPumpHolds) {
      Plan p = plan;
      p.steps.push_back({PlanStep::Kind::Pump, press, press + hold, pump, "pump"});
      out.push_back(std::move(p));
    }
  return out;
}

SearchResult Search::run() {
  const LevelLayout& l = trial_.layout();
  SearchResult best;
  auto consider = [&](const Plan& plan, const TrialResult& r) {
    if (!r.wonAllStars()) return;
    // tries_ already includes the winning play. This must run before `solved` is set, so that only
    // the first win fixes the effort; later wins replace the plan only with a higher score.
    if (!best.solved) best.effort = tries_;
    if (!best.solved || r.outcome.score > best.result.outcome.score) {
      best.solved = true;
      best.plan = plan;
      best.result = r;
    }
  };
  for (const Pass& pass : defaultPasses()) {
    std::vector<float> xs = geometryXs(l);
    if (pass.gridStep > 0) {
      std::vector<float> grid = gridXs(l, pass.gridStep, xs);
      xs.insert(xs.end(), grid.begin(), grid.end());
    }
    Probe probe;
    probe.xs = xs;
    probe.waitsAfterRest = pass.waits;
    Candidate root;
    // The empty plan supplies the surfaces and rest times the first drops are aimed with.
    if (!evaluate(root.plan, probe, root.result)) break;
    std::vector<Candidate> beam{root};
    for (std::size_t depth = 0; depth < l.queue.size() && !beam.empty() && !out(); ++depth) {
      const bool last = depth + 1 == l.queue.size();
      std::vector<Candidate> pool;
      for (const Candidate& parent : beam) {
        for (Plan& plan : children(parent, pass, xs)) {
          Candidate c{std::move(plan), {}, 0};
          if (!evaluate(c.plan, probe, c.result)) break;
          if (last) {
            consider(c.plan, c.result);
            // Worth a pump hold: the try won but missed a star, or failed only for want of one.
            // Other failures are left alone.
            const bool nearly =
                c.result.finished && !c.result.wonAllStars() &&
                (c.result.outcome.won || c.result.outcome.failure == LevelFailure::NoStar);
            if (nearly)
              for (Plan& pumped : pumpVariants(c.plan)) {
                TrialResult r;
                if (!evaluate(pumped, probe, r)) break;
                consider(pumped, r);
              }
            continue;
          }
          c.value = promise(c.result, xs, int(depth) + 1);
          if (!std::isnan(c.value)) pool.push_back(std::move(c));
        }
        if (out()) break;
      }
      if (last) break;
      // Stable, so equal values keep the order they were made in and a rerun picks the same beam.
      std::stable_sort(pool.begin(), pool.end(),
                       [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
      // The best of each idea first, in order of promise, then the rest.
      beam.clear();
      // Round 0 takes one opening per region path, round 1 fills the places left. Clearing the
      // steps marks a candidate as dealt with, whether it was kept or matched a signature already
      // there; the beam holds its own copy. Candidates here have at least one step, so empty steps
      // can mean nothing else.
      std::set<std::string> kept, ideas;
      for (int round = 0; round < 2; ++round)
        for (Candidate& c : pool) {
          if (int(beam.size()) >= pass.beam) break;
          if (c.plan.steps.empty()) continue;  // taken already
          if (round == 0 && !ideas.insert(regionPath(c.plan, l)).second) continue;
          if (kept.insert(signature(c.result)).second) beam.push_back(c);
          c.plan.steps.clear();
        }
    }
    // A win does not cut its pass short, as a later plan may score higher; it only keeps the next
    // pass from starting.
    if (best.solved || out()) break;
  }
  best.tries = tries_;
  return best;
}

}  // namespace cf::solver

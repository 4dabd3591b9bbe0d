/*
 * Works out where a shape could be let go. geometryXs takes x positions from the level's own
 * features, gridXs adds evenly spaced ones that keep clear of those already taken, and dropHeight
 * then finds a height for one x or refuses it. They read the layout without changing it.
 */
#include "tools/solver/Candidates.h"

#include <algorithm>
#include <cmath>

namespace cf::solver {

namespace {

// Where a platform's end is tried: this far inside it.
constexpr float kEndInset = 16;

void addX(std::vector<float>& xs, float x, const LevelLayout& layout, float merge) {
  if (x < layout.band.getMinX() || x > layout.band.getMaxX()) return;
  for (float taken : xs)
    if (std::fabs(taken - x) < merge) return;
  xs.push_back(x);
}

bool overWater(const LevelLayout& layout, float x) {
  for (const Rect& w : layout.water)
    if (x >= w.getMinX() && x <= w.getMaxX()) return true;
  return false;
}

}  // namespace

std::vector<float> geometryXs(const LevelLayout& layout, float merge) {
  std::vector<float> xs;
  for (const Rect& r : layout.slots) addX(xs, r.getMidX(), layout, merge);
  for (const Rect& r : layout.outlines) addX(xs, r.getMidX(), layout, merge);
  for (const Rect& r : layout.platforms) addX(xs, r.getMidX(), layout, merge);
  for (const Rect& r : layout.platforms) {
    // A sixth of the width either side of the middle lands on the third points: a platform from
    // 100 to 160 gives 120 and 140.
    const float third = r.size.width / 6;
    addX(xs, r.getMidX() - third, layout, merge);
    addX(xs, r.getMidX() + third, layout, merge);
  }
  for (const Rect& r : layout.platforms) {
    if (r.size.width <= 2 * kEndInset) continue;
    // On that same platform the ends give 116 and 144, which a merge of 6 drops in favour of 120
    // and 140.
    addX(xs, r.getMinX() + kEndInset, layout, merge);
    addX(xs, r.getMaxX() - kEndInset, layout, merge);
  }
  for (const Rect& r : layout.water) {
    addX(xs, r.getMidX(), layout, merge);
    addX(xs, r.getMidX() - r.size.width / 6, layout, merge);
    addX(xs, r.getMidX() + r.size.width / 6, layout, merge);
  }
  return xs;
}

std::vector<float> gridXs(const LevelLayout& layout, float step, const std::vector<float>& taken) {
  std::vector<Rect> spans = layout.platforms;
  spans.insert(spans.end(), layout.water.begin(), layout.water.end());
  std::vector<float> xs;
  for (const Rect& r : spans) {
    for (float x = r.getMinX() - step; x <= r.getMaxX() + step; x += step) {
      bool near = false;
      for (float t : taken) near = near || std::fabs(t - x) < step / 2;
      for (float t : xs) near = near || std::fabs(t - x) < step / 2;
      if (!near && x >= layout.band.getMinX() && x <= layout.band.getMaxX()) xs.push_back(x);
    }
  }
  // Spans were walked platforms first, then water, so the list needs sorting to run left to right.
  std::sort(xs.begin(), xs.end());
  return xs;
}

float dropHeight(const LevelLayout& layout, float x, float surface, float halfSize, float margin) {
  const Rect& band = layout.band;
  float y;
  if (std::isnan(surface)) {
    if (!overWater(layout, x)) return kNoSurface;
    y = band.getMinY();
  } else {
    // The margin is left out of this test and trimmed by the clamp: with a band top of 600, half
    // size 20 and margin 10, a surface at 575 rests the centre at 595 and the drop is at 600, not
    // 605.
    if (surface + halfSize > band.getMaxY()) return kNoSurface;
    y = std::clamp(surface + halfSize + margin, band.getMinY(), band.getMaxY());
  }
  for (const Rect& p : layout.platformTests)
    if (p.containsPoint({x, y})) return kNoSurface;
  return y;
}

}  // namespace cf::solver

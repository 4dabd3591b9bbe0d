#pragma once
// Where a player would think of dropping a shape: over the level's star
// slots, multiplier outlines, platforms and water, and (when that is not
// enough) anywhere along a grid; and at what height, from the top of what
// lies below.

#include <vector>

#include "tools/solver/LevelTrial.h"

namespace cf::solver {

// Drop x positions from the level's geometry, most telling first: slot and
// outline centres, then each platform's middle, thirds and ends (just
// inside), then the middle and thirds of open water. Only x inside the drop
// band; positions closer than `merge` points to an earlier one are left out.
std::vector<float> geometryXs(const LevelLayout& layout, float merge = 6);
// Every `step` points along what the level offers to stand on (platforms
// and water, widened by `step`), inside the drop band, skipping those
// already in `taken` (within step / 2).
std::vector<float> gridXs(const LevelLayout& layout, float step, const std::vector<float>& taken);

// The centre height at which to let a shape go at some x: `margin` points
// above the resting place over `surface` (the top of what is below, or
// kNoSurface), kept inside the drop band. Over open water with nothing
// below, the lowest the band allows. kNoSurface when nothing would hold the
// shape, when it cannot be let go above what is there, or when its centre
// would sit on a platform (the level sends such a drop back).
float dropHeight(const LevelLayout& layout, float x, float surface, float halfSize, float margin);

}  // namespace cf::solver

#pragma once
// Pictures wider than one texture may be (the software renderer fails on
// textures about 1000 pixels wide, 500 points at the hd ratio) are drawn once
// and cut into strips or tiles, each its own frame or image, which documents
// place side by side.

#include <string>
#include <vector>

#include "tools/contentbuild/ArtRegistry.h"

namespace cf::content {

// Frames NAME_0 … NAME_{count-1}, left to right, each width / count points
// wide, showing one drawing of width x height points. Every strip but the
// last carries kSliceOverlap more points of the drawing, which the next strip
// covers: at a scale that puts the join between pixels, the filtered edges of
// two frames of a sheet let the background through as a light seam, and the
// strip underneath closes it. Documents place strip i's left edge at
// i × width / count, so its centre sits kSliceOverlap / 2 further right.
inline constexpr int kSliceOverlap = 1;
std::vector<ArtFrame> slicedFrames(const std::string& name, int width, int height, int count,
                                   const DrawFunction& draw);

// Images STEM_C_R.png (column C, row R from the top left) of one drawing of
// width x height points cut into columns x rows tiles.
std::vector<ArtImage> tiledImages(const std::string& folder, const std::string& stem, int width,
                                  int height, int columns, int rows, const DrawFunction& draw);

}  // namespace cf::content

#pragma once
// Shelf packing for sprite sheets: frames sorted tallest first fill rows left
// to right; a frame that does not fit the row's remaining width opens a new
// row below. Simple, deterministic, and good enough for sheets of similar
// heights such as the game's shapes and platforms.

#include <string>
#include <vector>

namespace cf::content {

struct PackItem {
  std::string name;
  int width = 0;  // pixels
  int height = 0;
};

struct PackedRect {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left
};

struct PackResult {
  int width = 0;  // size of the sheet image, pixels
  int height = 0;
  std::vector<PackedRect> rects;  // in the order of the input items
};

// `padding` pixels are kept between frames and around the edge so that
// filtering never bleeds one frame into another. The sheet's width is the
// smallest power of two that holds the widest frame and about the square root
// of the total area, but no more than `maxWidth` (0: no limit) unless one
// frame is wider; items with zero size get a zero rect at the origin.
PackResult packShelves(const std::vector<PackItem>& items, int padding, int maxWidth = 0);

}  // namespace cf::content

#pragma once
// The cairn stones of the maker's logo, shared with every picture that shows
// a cairn (the title), so the stones look alike wherever they appear.

typedef struct _cairo cairo_t;

namespace cf::content {

struct Stone {
  double cx, cy, rx, ry, tilt;  // points, tilt in degrees
  unsigned light, dark;         // 0xRRGGBB, lit side and shaded side
};

// An elliptic stone lit from the upper left, with a dark outline.
void drawStone(cairo_t* cr, const Stone& s);

}  // namespace cf::content

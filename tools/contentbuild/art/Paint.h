#pragma once
// Drawing helpers every art family shares, so that the game keeps one look:
// flat fills with a gentle top-to-bottom gradient, darker outlines, rounded
// corners, soft contact shadows, and the few motifs (hatch, sparkle, dashes).
// All lengths are points.

#include <functional>

#include "tools/contentbuild/art/Outline.h"

typedef struct _cairo cairo_t;

namespace cf::content {

struct Colour {
  double r = 0, g = 0, b = 0;  // 0 to 1
};

// Wraps a drawing made around (0, 0) so that it lands on the middle of a
// w by h point picture.
std::function<void(cairo_t*)> centred(int w, int h, std::function<void(cairo_t*)> draw);

Colour rgb(unsigned hex);                                // 0xRRGGBB
Colour mix(const Colour& a, const Colour& b, double t);  // t = 0: a, 1: b
Colour lighter(const Colour& c, double t);               // towards white
Colour darker(const Colour& c, double t);                // towards black
Colour greyed(const Colour& c, double t);                // towards its own grey
void setColour(cairo_t* cr, const Colour& c, double alpha = 1);

// The outline as the current path, corners rounded by outline.corner.
void outlinePath(cairo_t* cr, const Outline& outline);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner);

// Fills the current path (kept) with a vertical gradient from `top` at y0 to
// `bottom` at y1.
void fillVertical(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1);

// A soft dark halo around the path `trace` makes, a little below it: reads as
// a contact shadow at any rotation.
void softShadow(cairo_t* cr, const std::function<void()>& trace, double spread, double alpha);

// Strokes the current path (kept) inside its own area only: a rim of `width`.
void innerRim(cairo_t* cr, const Colour& c, double width, double alpha = 1);

// Diagonal lines over the current clip, `spacing` apart.
void hatch(cairo_t* cr, double extent, double spacing, double width, const Colour& c, double alpha);

// A four-pointed glint centred on (x, y).
void sparkle(cairo_t* cr, double x, double y, double size);

// A curved highlight over the top part of the current clip.
void gloss(cairo_t* cr, double width, double height, double alpha);

}  // namespace cf::content

/*
 * Paints panels and round buttons in layers: gradient face, light edge clipped to that face, then
 * the dark outline on top. One path serves the three layers, so the steps before the last stroke
 * have to preserve it.
 */
#include "tools/contentbuild/art/Panels.h"

#include <cairo.h>

#include <cmath>

#include "engine/math/Angles.h"

namespace cf::content {

namespace {

void litEdge(cairo_t* cr, const Colour& top, double alpha) {
  // A thin light line just inside the outline's top half reads as light from above.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  setColour(cr, lighter(top, 0.55), 0.55 * alpha);
  // Only the inner half of the 11 point stroke survives the clip, 5.5 points, and the outline
  // drawn later covers the outer 2 of those.
  cairo_set_line_width(cr, 2 * kPanelOutline + 3);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
}

}  // namespace

void drawPanel(cairo_t* cr, double x, double y, double w, double h, const PanelStyle& s,
               double alpha) {
  // Half the outline lies outside the path, so this inset puts its outer edge on the bounds.
  const double inset = kPanelOutline / 2;
  auto trace = [&] {
    roundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, s.radius);
  };
  trace();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, s.top.r, s.top.g, s.top.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, s.bottom.r, s.bottom.g, s.bottom.b, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  litEdge(cr, s.top, alpha);
  setColour(cr, s.outline, alpha);
  cairo_set_line_width(cr, kPanelOutline);
  cairo_stroke(cr);
}

void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const PanelStyle& s) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + 2, r - kPanelOutline / 2, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  // For r = 53 the face path is 50 and the outline ends at 52, while the shadow reaches 53 at the
  // bottom and shows as a thin crescent.
  cairo_arc(cr, cx, cy, r - kPanelOutline / 2 - 1, 0, 2 * kPi);
  fillVertical(cr, s.top, s.bottom, cy - r, cy + r);
  litEdge(cr, s.top, 1);
  setColour(cr, s.outline);
  cairo_set_line_width(cr, kPanelOutline);
  cairo_stroke(cr);
}

}  // namespace cf::content

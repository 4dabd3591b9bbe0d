/*
 * Mixes colours, builds paths and paints the fills, shadows and highlights that the art families
 * combine. The helpers work together through cairo's current path: outlinePath, roundedRectPath
 * and starPath replace it, fillVertical and innerRim paint it and keep it, and softShadow and
 * hatch leave it empty. A caller therefore traces again after a shadow, and clears or consumes the
 * path after a fill that keeps it. Save and restore bring back colour, clip and transform, but not
 * the path.
 */
#include "tools/contentbuild/art/Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"

namespace cf::content {

namespace {

// How far along a corner's edges its rounding begins, at most, as a share of
// the shorter edge, so that neighbouring roundings never overlap.
constexpr double kMaxCornerShare = 0.45;
// Bezier handle length that makes a quarter turn look circular.
constexpr double kRoundHandle = 0.552;

}  // namespace

// Maps a byte per channel to 0..1: 0xff8000 gives (1, 0.502, 0). Bits above the lowest 24 are
// ignored.
Colour rgb(unsigned hex) {
  return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

// t is not clamped, so values outside 0..1 run past the two colours.
Colour mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour lighter(const Colour& c, double t) {
  return mix(c, {1, 1, 1}, t);
}

Colour darker(const Colour& c, double t) {
  return mix(c, {0, 0, 0}, t);
}

// The weights add up to 1, so a colour that is already grey stays as it is. Pure red at t = 1
// becomes 0.3 in each channel.
Colour greyed(const Colour& c, double t) {
  double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  return mix(c, {y, y, y}, t);
}

void setColour(cairo_t* cr, const Colour& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Each corner becomes a curve between a point on its incoming edge and one on its outgoing edge,
// and the line to the next corner's start forms the straight part. Neighbouring points must
// differ, because the edge lengths are divisors.
void outlinePath(cairo_t* cr, const Outline& o) {
  cairo_new_path(cr);
  if (o.circle) {
    cairo_arc(cr, 0, 0, o.radius, 0, 2 * kPi);
    cairo_close_path(cr);
    return;
  }
  const Polygon& p = o.points;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const OutlinePoint &prev = p[(i + n - 1) % n], &v = p[i], &next = p[(i + 1) % n];
    double inLen = std::hypot(v.x - prev.x, v.y - prev.y);
    double outLen = std::hypot(next.x - v.x, next.y - v.y);
    // With edges of 20 and 10 and a corner of 6, the limit is 4.5. Two such roundings use 9 of the
    // short edge and leave 1 straight.
    double d = std::min(o.corner, kMaxCornerShare * std::min(inLen, outLen));
    double ax = v.x + (prev.x - v.x) * d / inLen, ay = v.y + (prev.y - v.y) * d / inLen;
    double bx = v.x + (next.x - v.x) * d / outLen, by = v.y + (next.y - v.y) * d / outLen;
    if (i == 0)
      cairo_move_to(cr, ax, ay);
    else
      cairo_line_to(cr, ax, ay);
    cairo_curve_to(cr, ax + (v.x - ax) * kRoundHandle, ay + (v.y - ay) * kRoundHandle,
                   bx + (v.x - bx) * kRoundHandle, by + (v.y - by) * kRoundHandle, bx, by);
  }
  cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side: a 40 by 10 bar with r = 14 gets r = 5 and round
  // ends. Cairo joins the four arcs with the straight sides.
  r = std::min({r, w / 2, h / 2});
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

// Walks 2 * points corners, outer and inner in turn, starting straight up. Five points give a
// corner every 36 degrees.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner) {
  cairo_new_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    double a = -kPi / 2 + kPi * i / points;
    double r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// The trace must build its own path on each call, since the fill at the end of a pass consumes it.
// With a spread of 3 the strokes are 6, 4 and 2 wide and reach 3, 2 and 1 points past the edge, so
// the dark adds up towards the shape.
void softShadow(cairo_t* cr, const std::function<void()>& trace, double spread, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, 0, spread * 0.35);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Wide faint strokes under narrow ones approximate a blur.
  for (int k = 3; k >= 1; --k) {
    trace();
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / 3);
    cairo_set_line_width(cr, 2 * spread * k / 3);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void innerRim(cairo_t* cr, const Colour& c, double width, double alpha) {
  cairo_save(cr);
  // The clip hides the outer half of the stroke, hence the doubled line width below.
  cairo_clip_preserve(cr);
  setColour(cr, c, alpha);
  cairo_set_line_width(cr, 2 * width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
}

void hatch(cairo_t* cr, double extent, double spacing, double width, const Colour& c,
           double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  // A line holds the points where x + y = t, so t from -2 to 2 extents covers the square of
  // half-side extent. The spacing is measured along x, which makes the gap across the lines about
  // 0.71 of it, and it must be above zero for the loop to end.
  for (double t = -2 * extent; t <= 2 * extent; t += spacing) {
    cairo_move_to(cr, t - extent, extent);
    cairo_line_to(cr, t + extent, -extent);
  }
  setColour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void sparkle(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, size * 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.6, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, 0, 0, size * 0.9, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // Four thin points: long up-down, shorter sideways.
  double w = size * 0.16;
  // Both handles of a side share one point close to the middle, which pulls the side inwards and
  // leaves thin tips.
  cairo_move_to(cr, 0, -size);
  cairo_curve_to(cr, w, -w, w, -w, size * 0.7, 0);
  cairo_curve_to(cr, w, w, w, w, 0, size);
  cairo_curve_to(cr, -w, w, -w, w, -size * 0.7, 0);
  cairo_curve_to(cr, -w, -w, -w, -w, 0, -size);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void gloss(cairo_t* cr, double width, double height, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, -width * 0.08, -height * 0.3);
  cairo_scale(cr, width * 0.42, height * 0.22);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Restoring before the fill keeps the ellipse but puts the gradient back in unscaled points. At
  // height 100 both run from -52 to -8.
  cairo_restore(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -height * 0.52, 0, -height * 0.08);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

std::function<void(cairo_t*)> centred(int w, int h, std::function<void(cairo_t*)> draw) {
  return [w, h, draw = std::move(draw)](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    draw(cr);
    cairo_restore(cr);
  };
}

}  // namespace cf::content

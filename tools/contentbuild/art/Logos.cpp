// The maker's and the publisher's logos for the start-up screen: a cairn of
// stacked stones over "ORVANE", and a serrated zelkova leaf over "ZELKOVA".
// Both are light on transparent ground so they read on a dark background.

#include <cairo.h>

#include <cmath>
#include <string>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/ArtFonts.h"
#include "tools/contentbuild/art/Stones.h"

namespace cf::content {

namespace {

constexpr int kLogoWidth = 560;   // points
constexpr int kLogoHeight = 320;  // points

void setRgb(cairo_t* cr, unsigned rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                        (rgb & 0xff) / 255.0, alpha);
}

void drawOrvane(cairo_t* cr, const ArtFonts& fonts) {
  const double cx = kLogoWidth / 2.0;
  // Ground shadow under the cairn.
  cairo_save(cr);
  cairo_translate(cr, cx, 196);
  cairo_scale(cr, 110, 9);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setRgb(cr, 0x000000, 0.35);
  cairo_fill(cr);

  // Bottom to top, each a little smaller and set slightly off the axis, the
  // way a hand-built cairn leans.
  const Stone stones[] = {
      {cx, 172, 82, 26, -3, 0xb9ad9c, 0x6d6356},    {cx + 6, 128, 64, 22, 4, 0xc8bca8, 0x776b5c},
      {cx - 4, 91, 47, 18, -5, 0xd3c7b2, 0x817464}, {cx + 3, 62, 32, 14, 6, 0xdcd1bd, 0x8a7d6c},
      {cx - 1, 40, 19, 10, -4, 0xe6dcc8, 0x958877},
  };
  for (const Stone& s : stones) drawStone(cr, s);

  // A warm ember on the top stone: the maker's accent colour.
  cairo_arc(cr, cx - 1, 24, 5, 0, 2 * kPi);
  setRgb(cr, 0xe8a33d);
  cairo_fill(cr);

  fonts.centred(cr, FontWeight::Bold, 64, "ORVANE", cx, 272, rgb(0xf2e6d0), 0, 10);
  setRgb(cr, 0xe8a33d);
  cairo_rectangle(cr, cx - 120, 290, 240, 4);
  cairo_fill(cr);
}

// Half-width of the leaf at t (0 at the stalk, 1 at the tip), with the small
// teeth of a zelkova's edge.
double leafHalfWidth(double t) {
  double body = std::sin(kPi * std::pow(t, 0.75)) * (1 - 0.25 * t);
  double phase = std::fmod(t * 11, 1.0);
  double tooth = 1 + 0.07 * (phase < 0.7 ? phase / 0.7 : (1 - phase) / 0.3);
  return body * tooth;
}

void drawZelkova(cairo_t* cr, const ArtFonts& fonts) {
  const double cx = kLogoWidth / 2.0;
  const double length = 180, width = 56;
  cairo_save(cr);
  cairo_translate(cr, 92, 250);
  cairo_rotate(cr, radiansFromDegrees(-52));  // the leaf rises to the upper right

  // Stalk.
  cairo_move_to(cr, -28, 0);
  cairo_line_to(cr, 4, 0);
  setRgb(cr, 0x5b8c3a);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);

  const int steps = 160;
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    cairo_line_to(cr, t * length, -leafHalfWidth(t) * width);
  }
  for (int i = steps; i >= 0; --i) {
    double t = double(i) / steps;
    // The two halves of an elm-family leaf are unequal at the base.
    double skew = 1 - 0.18 * (1 - t) * (1 - t);
    cairo_line_to(cr, t * length, leafHalfWidth(t) * width * skew);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -width, length * 0.6, width);
  cairo_pattern_add_color_stop_rgb(g, 0, 0x8f / 255.0, 0xd1 / 255.0, 0x5c / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0x2e / 255.0, 0x7d / 255.0, 0x32 / 255.0);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setRgb(cr, 0x1f4f22);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);

  // Midrib and straight side veins running to the teeth.
  setRgb(cr, 0xd8f0c0, 0.85);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, length * 0.97, 0);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.6);
  for (int k = 1; k <= 9; ++k) {
    double t = k / 11.0;
    double tEnd = std::min(t + 0.09, 0.98);
    for (int side : {-1, 1}) {
      cairo_move_to(cr, t * length, 0);
      cairo_line_to(cr, tEnd * length, side * leafHalfWidth(tEnd) * width * 0.88);
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  fonts.centred(cr, FontWeight::Bold, 48, "ZELKOVA", cx + 100, 172, rgb(0xe8f5e0), 0, 4);
  fonts.centred(cr, FontWeight::Regular, 24, "GAMES", cx + 100, 212, rgb(0x8fd15c), 0, 14);
}

}  // namespace

void drawStone(cairo_t* cr, const Stone& s) {
  cairo_save(cr);
  cairo_translate(cr, s.cx, s.cy);
  cairo_rotate(cr, radiansFromDegrees(s.tilt));
  cairo_scale(cr, s.rx, s.ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);

  cairo_pattern_t* g = cairo_pattern_create_radial(s.cx - s.rx * 0.35, s.cy - s.ry * 0.5,
                                                   s.ry * 0.2, s.cx, s.cy, s.rx * 1.1);
  cairo_pattern_add_color_stop_rgb(g, 0, ((s.light >> 16) & 0xff) / 255.0,
                                   ((s.light >> 8) & 0xff) / 255.0, (s.light & 0xff) / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, ((s.dark >> 16) & 0xff) / 255.0,
                                   ((s.dark >> 8) & 0xff) / 255.0, (s.dark & 0xff) / 255.0);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setRgb(cr, 0x2a2420, 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void addLogoArt(ArtRegistry& registry, const ArtContext& context) {
  const ArtFonts& fonts = context.fonts;
  registry.addImage({"Images/", "OrvaneLogo.png", kLogoWidth, kLogoHeight,
                     [&fonts](cairo_t* cr) { drawOrvane(cr, fonts); }});
  registry.addImage({"Images/", "ZelkovaLogo.png", kLogoWidth, kLogoHeight,
                     [&fonts](cairo_t* cr) { drawZelkova(cr, fonts); }});
}

}  // namespace cf::content

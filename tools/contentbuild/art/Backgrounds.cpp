// Zone skies and bottom decorations, and the failure screen's night: drawn
// once at full size and cut into tiles (Images/skyN_C_R.png,
// Images/roomNBottom_C_0.png), since a whole screen is wider than one texture
// may be. The documents content/documents/ZoneSkyN.asset and
// RoomNBottomAnim.asset put the tiles back together.

#include "tools/contentbuild/art/Backgrounds.h"

#include <cairo.h>

#include <cmath>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/Paint.h"
#include "tools/contentbuild/art/Slices.h"

namespace cf::content {

namespace {

constexpr int kScreenW = 1136, kScreenH = 640;  // points, the design resolution
// The grid divides the screen evenly: 1136 / 4 = 284 and 640 / 2 = 320 points.
constexpr int kSkyColumns = 4, kSkyRows = 2;
constexpr int kBottomH = 120;  // bottom decoration strip, points
constexpr int kSwayW = 48, kSwayH = 96;

// Colours are 0xRRGGBB values that go through rgb() when drawn. The under-water sky uses far
// alone; its near colour appears only in the bottom strip.
struct Zone {
  unsigned skyTop, skyBottom;
  unsigned far, near;  // layered hills, dunes, weed or hedges along the bottom
  unsigned sway;       // the swaying plant of the bottom decoration
};

// Indexed by zone from 0, so the length must match the loop in addBackgroundArt and the range
// check in drawZoneSky.
const Zone kZones[] = {
    {0xa9d8f5, 0xffd9b8, 0xa9c9b7, 0x86b49a, 0xe0555a},  // Morning Star: dawn, hills
    {0x6a4f9c, 0xf4c88e, 0xd9a66a, 0xc08a52, 0xf08a2a},  // Double Trouble: dusk, dunes
    {0x2a9db5, 0x0f2a6b, 0x1d5a7a, 0x134463, 0x2fbf8f},  // Inside The Blue: under water
    {0xd6f5d0, 0x7fc46a, 0x5fa651, 0x4a8c40, 0x2f8a2a},  // Match Three: garden
};

void gradient(cairo_t* cr, unsigned top, unsigned bottom, double h) {
  cairo_rectangle(cr, 0, 0, kScreenW, h);
  fillVertical(cr, rgb(top), rgb(bottom), 0, h);
  // fillVertical leaves the path in place for a later stroke, so it is dropped here; otherwise the
  // next shape's fill would cover the whole rectangle again.
  cairo_new_path(cr);
}

// A soft rolling line of hills whose crest sits at `base`.
void hills(cairo_t* cr, double base, double amplitude, double wavelength, double phase,
           const Colour& c, double bottom) {
  // The outline runs from the bottom left corner along the crest and back down the right side.
  // Steps of 8 divide 1136 exactly, so the crest reaches the right edge. The sine weights add up
  // to 1, which keeps the crest within amplitude of base: 505 with 26 stays between 479 and 531.
  cairo_move_to(cr, 0, bottom);
  for (double x = 0; x <= kScreenW; x += 8)
    cairo_line_to(cr, x,
                  base - amplitude * (0.6 * std::sin(x / wavelength + phase) +
                                      0.4 * std::sin(x / (wavelength * 0.47) + phase * 2)));
  cairo_line_to(cr, kScreenW, bottom);
  cairo_close_path(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

void glowDisc(cairo_t* cr, double x, double y, double r, const Colour& c, double alpha) {
  // The halo starts inside the disc, at 0.6 of its radius, and fades to nothing at 2.4, so no gap
  // shows at the rim. The disc goes on top afterwards.
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.6, x, y, r * 2.4);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha * 0.5);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r * 2.4, 0, 2 * kPi);
  cairo_fill(cr);
  // This drops only our reference; the context holds its own until another source is set.
  cairo_pattern_destroy(g);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  setColour(cr, c, alpha);
  cairo_fill(cr);
}

void lightRays(cairo_t* cr) {
  for (int i = 0; i < 5; ++i) {
    // Each ray widens from 70 points at the top to 160 at the bottom. Starting 230 apart, the rays
    // do not overlap, and the last one runs off the right edge. All five share one path and one
    // fading fill.
    double x = 120 + i * 230;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 70, 0);
    cairo_line_to(cr, x + 220, kScreenH);
    cairo_line_to(cr, x + 60, kScreenH);
    cairo_close_path(cr);
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kScreenH);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.14);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void bubbles(cairo_t* cr, int count, double seed) {
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < count; ++i) {
    // Positions come from remainders of fixed multiples, not a random generator, so each build
    // draws the same picture. With seed 7.31 the first bubble lands near (711, 204). Taking y
    // modulo 480 keeps the centres above the hills, whose crest rises no higher than 569.
    double x = std::fmod(seed * 97.3 * (i + 1), kScreenW);
    double y = std::fmod(seed * 53.1 * (i + 3), kScreenH - 160);
    double r = 3 + std::fmod(i * 2.7, 6);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
  }
}

void sky(cairo_t* cr, int zone) {
  const Zone& z = kZones[zone];
  // Painting runs from back to front, so the order of calls decides what covers what: sky, discs
  // or rays, far layer, near layer.
  gradient(cr, z.skyTop, z.skyBottom, kScreenH);
  switch (zone) {
    case 0:
      glowDisc(cr, 850, 455, 54, rgb(0xfff2c2), 0.95);
      hills(cr, 505, 26, 150, 0.4, rgb(z.far), kScreenH);
      hills(cr, 560, 18, 110, 2.1, rgb(z.near), kScreenH);
      break;
    case 1:
      glowDisc(cr, 250, 130, 34, rgb(0xfff0e0), 0.45);
      glowDisc(cr, 336, 92, 18, rgb(0xfff0e0), 0.35);
      hills(cr, 520, 22, 200, 1.3, rgb(z.far), kScreenH);
      hills(cr, 575, 14, 130, 0.2, rgb(z.near), kScreenH);
      break;
    case 2:
      lightRays(cr);
      bubbles(cr, 24, 7.31);
      hills(cr, 585, 16, 90, 0.9, rgb(z.far), kScreenH);
      break;
    // Zone 3, as callers pass only 0 to 3. Circles of radius 56 set 90 apart overlap into a hedge,
    // and the second row is shifted by half a step to fill the dips of the first.
    default:
      for (int row = 0; row < 2; ++row)
        for (double x = -30 + row * 45; x < kScreenW + 60; x += 90) {
          cairo_arc(cr, x, 540 + row * 40, 56, 0, 2 * kPi);
          setColour(cr, rgb(row ? z.near : z.far));
          cairo_fill(cr);
        }
      break;
  }
}

void night(cairo_t* cr) {
  gradient(cr, 0x2b2f55, 0x121426, kScreenH);
  for (int i = 0; i < 60; ++i) {
    // Fixed remainders again, for a repeatable sky. Stars stay in the top 70 percent, above y =
    // 448, while the hills start at 576 or lower.
    double x = std::fmod(i * 181.7, kScreenW), y = std::fmod(i * 97.9, kScreenH * 0.7);
    cairo_arc(cr, x, y, 1 + (i % 3) * 0.6, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.35 + (i % 4) * 0.12);
    cairo_fill(cr);
  }
  hills(cr, 590, 14, 140, 1.7, rgb(0x1c1f3a), kScreenH);
}

// The ground strip along the bottom of a level.
void bottom(cairo_t* cr, int zone) {
  const Zone& z = kZones[zone];
  // Here y counts from the top of the strip, not of the screen. The zone number shifts the phase
  // so that the zones do not share one outline, and the highest crest, at 30, is not cut off by
  // the strip's edge.
  hills(cr, 40, 10, 70, zone * 1.3, rgb(z.far), kBottomH);
  hills(cr, 72, 8, 45, zone * 0.7 + 1, rgb(z.near), kBottomH);
  cairo_rectangle(cr, 0, kBottomH - 24, kScreenW, 24);
  setColour(cr, darker(rgb(z.near), 0.25));
  cairo_fill(cr);
}

// One plant of the bottom decoration; the asset sways it around its foot.
void sway(cairo_t* cr, int zone) {
  const Zone& z = kZones[zone];
  Colour stem = zone == 2 ? rgb(z.sway) : rgb(0x4c8a3c);
  // The stem starts at the bottom centre, the foot it sways around, and ends at y = 22, where the
  // flower's middle covers its tip. The opposite control points give it a slight S bend.
  cairo_move_to(cr, kSwayW / 2.0, kSwayH);
  cairo_curve_to(cr, kSwayW / 2.0 - 10, kSwayH * 0.6, kSwayW / 2.0 + 10, kSwayH * 0.4, kSwayW / 2.0,
                 22);
  setColour(cr, darker(stem, 0.2));
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  if (zone == 2) return;  // weed: the stem alone
  for (int i = 0; i < 5; ++i) {
    double a = 2 * kPi * i / 5;
    // Petals sit 72 degrees apart, the first straight up. The top one reaches y = 20 - 9 - 7 = 4,
    // so the flower fits inside the picture.
    cairo_arc(cr, kSwayW / 2.0 + 9 * std::sin(a), 20 - 9 * std::cos(a), 7, 0, 2 * kPi);
    setColour(cr, rgb(z.sway));
    cairo_fill(cr);
  }
  cairo_arc(cr, kSwayW / 2.0, 20, 5, 0, 2 * kPi);
  setColour(cr, rgb(0xffe27a));
  cairo_fill(cr);
}

}  // namespace

void drawZoneSky(cairo_t* cr, int zone) {
  // Any number outside 0 to 3 gives the night, which also keeps kZones from being read past its
  // ends.
  if (zone >= 0 && zone < 4)
    sky(cr, zone);
  else
    night(cr);
}

void addBackgroundArt(ArtRegistry& registry, const ArtContext&) {
  for (int zone = 0; zone < 4; ++zone) {
    // File names count zones from 1, the code from 0.
    std::string n = std::to_string(zone + 1);
    // zone is captured by value because the draw function is handed on and may run after this turn
    // of the loop.
    for (ArtImage& i : tiledImages("Images/", "sky" + n, kScreenW, kScreenH, kSkyColumns, kSkyRows,
                                   [zone](cairo_t* cr) { sky(cr, zone); }))
      registry.addImage(std::move(i));
    for (ArtImage& i : tiledImages("Images/", "room" + n + "Bottom", kScreenW, kBottomH,
                                   kSkyColumns, 1, [zone](cairo_t* cr) { bottom(cr, zone); }))
      registry.addImage(std::move(i));
    registry.addImage({"Images/", "room" + n + "Sway.png", kSwayW, kSwayH,
                       [zone](cairo_t* cr) { sway(cr, zone); }});
  }
  for (ArtImage& i :
       tiledImages("Images/", "night", kScreenW, kScreenH, kSkyColumns, kSkyRows, night))
    registry.addImage(std::move(i));
}

}  // namespace cf::content

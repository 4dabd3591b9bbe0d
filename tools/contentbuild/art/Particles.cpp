// Particle pictures: the star of the level-complete burst
// ("Particles/star.png", tinted grey by the emitter), the drop of a pump's
// stream ("Particles/drop.png", named by content/files/Particles/Snow_water.plist)
// and the rising bubble of the under-water zone (Images/<suffix>/bubble.png).

#include <cairo.h>

#include <cmath>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/Paint.h"

namespace cf::content {

namespace {

constexpr int kStarSize = 32;         // points
constexpr double kParticleRatio = 2;  // pixels per point: crisp on either device
constexpr int kBubbleSize = 24;       // points
constexpr int kDropSize = 16;         // points

void particleStar(cairo_t* cr) {
  const double c = kStarSize / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 2, c, c, c);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  starPath(cr, c, c + 1, 5, c - 2, c * 0.42);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void bubble(cairo_t* cr) {
  const double c = kBubbleSize / 2.0, r = c - 1.5;
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c, r * 0.5, c, c, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.35);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, c - r * 0.35, c - r * 0.35, r * 0.25, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
}

// White, so the emitter's colours tint it; soft-edged so sizes blend.
void drop(cairo_t* cr) {
  const double c = kDropSize / 2.0;
  cairo_pattern_t* g = cairo_pattern_create_radial(c - 1.5, c - 1.5, 0.5, c, c, c);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, c, c, c, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void addParticleArt(ArtRegistry& registry, const ArtContext&) {
  registry.addImage(
      fixedPathImage("Particles/", "star.png", kStarSize, kStarSize, particleStar, kParticleRatio));
  registry.addImage(
      fixedPathImage("Particles/", "drop.png", kDropSize, kDropSize, drop, kParticleRatio));
  registry.addImage({"Images/", "bubble.png", kBubbleSize, kBubbleSize, bubble});
}

}  // namespace cf::content

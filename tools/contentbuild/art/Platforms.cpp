// Platforms (Platforms.png), drawn from content/art/Platforms.outlines: calm,
// matte materials, one per zone, lighter along the top so the landing
// surface reads at once. They never use the shapes' saturated colours.

#include <cairo.h>

#include <cmath>
#include <map>

#include "engine/math/Angles.h"
#include "tools/contentbuild/art/OutlineSheets.h"
#include "tools/contentbuild/art/Paint.h"

namespace cf::content {

namespace {

constexpr double kOutlineWidth = 2.5;  // points
// Also where the joints start, so they do not cut into the lit edge.
constexpr double kTopBand = 5;         // lit top edge, points
constexpr double kJointSpacing = 40;   // planks, blocks, tiles, rivets, points

enum class Motif { Grain, Blocks, Rivets, Tiles };

struct Material {
  unsigned fill;
  Motif motif;
};

// Keyed by the look name in the outline source. A new material with an existing motif needs only
// an entry here.
const std::map<std::string, Material> kMaterials = {
    {"wood", {0xa7794b, Motif::Grain}},
    {"stone", {0xb5a58a, Motif::Blocks}},
    {"metal", {0x7f8c99, Motif::Rivets}},
    {"tile", {0xb8714f, Motif::Tiles}},
};

// Only adds lines to the path; motif strokes them. A width of 160 with offset 0 gives joints at
// -40, 0 and 40, and the next, at 80, fails the limit of 72 that keeps slivers off the right end.
void joints(cairo_t* cr, double w, double h, double offset) {
  for (double x = -w / 2 + kJointSpacing + offset; x < w / 2 - 8; x += kJointSpacing) {
    cairo_move_to(cr, x, -h / 2 + kTopBand);
    cairo_line_to(cr, x, h / 2);
  }
}

// Pen and colour are set first, the cases add to the path, and the stroke at the end draws it.
// Rivets return early because they stroke their seam themselves and then fill in a second colour.
void motif(cairo_t* cr, Motif m, const Colour& base, double w, double h) {
  cairo_new_path(cr);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, darker(base, 0.28), 0.7);
  switch (m) {
    case Motif::Grain:
      // y also shifts the phase of the sine, so the two grain lines do not run parallel.
      for (double y : {-1.5, 4.5}) {
        cairo_move_to(cr, -w / 2, y);
        for (double x = -w / 2; x <= w / 2; x += 10)
          cairo_line_to(cr, x, y + 1.2 * std::sin(x * 0.09 + y));
      }
      joints(cr, w, h, 0);
      break;
    case Motif::Blocks:
      joints(cr, w, h, 0);
      break;
    case Motif::Rivets:
      cairo_move_to(cr, -w / 2, 3);
      cairo_line_to(cr, w / 2, 3);
      cairo_stroke(cr);
      for (double x = -w / 2 + 10; x < w / 2 - 4; x += kJointSpacing) {
        cairo_arc(cr, x, 6.5, 2, 0, 2 * kPi);
        cairo_close_path(cr);
        // Without a new sub-path, cairo would join one rivet to the next with a line.
        cairo_new_sub_path(cr);
      }
      setColour(cr, lighter(base, 0.45));
      cairo_fill(cr);
      return;
    case Motif::Tiles:
      // Half a spacing back: the first joint is 20 points from the left end instead of 40.
      joints(cr, w, h, -kJointSpacing / 2);
      break;
  }
  cairo_stroke(cr);
}

void paintPlatform(cairo_t* cr, const Outline& o, const Material& m) {
  const double w = o.width(), h = o.height();
  Colour base = rgb(m.fill);
  auto trace = [&] { outlinePath(cr, o); };
  softShadow(cr, trace, 2, 0.25);
  // softShadow has used up the path, so the shape is traced again.
  trace();
  fillVertical(cr, base, darker(base, 0.15), -h / 2, h / 2);
  cairo_save(cr);
  // Keeps the motif and the square-cornered top band inside the rounded outline. Clipping consumes
  // the path, so the outline stroke below needs another trace, and it comes last to cover the cut
  // edges.
  cairo_clip(cr);
  motif(cr, m.motif, base, w, h);
  cairo_rectangle(cr, -w / 2, -h / 2, w, kTopBand);
  setColour(cr, m.motif == Motif::Tiles ? rgb(0x79a84a) : lighter(base, 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
  trace();
  setColour(cr, darker(base, 0.5));
  cairo_set_line_width(cr, kOutlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A stone wheel: the round platform.
void paintWheel(cairo_t* cr, const Outline& o) {
  // The wheel is sized from the radius alone, so this look needs a circle outline.
  const double r = o.radius;
  Colour base = rgb(0x8d96a6);
  auto trace = [&] { outlinePath(cr, o); };
  softShadow(cr, trace, 2, 0.25);
  trace();
  fillVertical(cr, lighter(base, 0.15), darker(base, 0.15), -r, r);
  // fillVertical kept the rim's path; without this the ring's stroke would include it.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * kPi);
  setColour(cr, darker(base, 0.3), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, r * 0.18, 0, 2 * kPi);
  setColour(cr, darker(base, 0.35));
  cairo_fill(cr);
  // With y down, angles grow clockwise, so 207 to 333 degrees is an arc centred on the top.
  cairo_arc(cr, 0, 0, r - 3.5, kPi * 1.15, kPi * 1.85);
  setColour(cr, lighter(base, 0.5), 0.9);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  trace();
  setColour(cr, darker(base, 0.5));
  cairo_set_line_width(cr, kOutlineWidth);
  cairo_stroke(cr);
}

}  // namespace

void addPlatformArt(ArtRegistry& registry, const ArtContext& context) {
  addOutlineSheet(registry, context, "Platforms.outlines",
                  [](const OutlineFrame& f) -> std::optional<DrawFunction> {
                    // Platforms have no variants. Returning nullopt makes addOutlineSheet report
                    // the frame and leave it out.
                    if (!f.variant.empty()) return std::nullopt;
                    if (f.look == "wheel")
                      return [o = f.outline](cairo_t* cr) { paintWheel(cr, o); };
                    auto m = kMaterials.find(f.look);
                    if (m == kMaterials.end()) return std::nullopt;
                    // Outline and material are copied, because the function is called after this
                    // painter has returned.
                    return [o = f.outline, mat = m->second](cairo_t* cr) {
                      paintPlatform(cr, o, mat);
                    };
                  });
}

}  // namespace cf::content

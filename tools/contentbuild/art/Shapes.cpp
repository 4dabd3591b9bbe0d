// The pieces the player drops (Shapes.png), drawn from content/art/Shapes.outlines.
// Families differ by form and colour; within a family the yellow variant
// adds a bright rim and a sparkle, the grey one (no points) is desaturated
// and hatched, and the explosive one carries a burst, so no variant relies on
// hue alone.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/Angles.h"
#include "tools/contentbuild/art/OutlineSheets.h"
#include "tools/contentbuild/art/Paint.h"
#include "tools/contentbuild/art/ShapePainter.h"

namespace cf::content {

namespace {

struct ShapeLook {
  unsigned fill;
  unsigned outline;  // 0: the fill darkened
};

// Family colours: saturated, light from above. Stars are the one gold thing.
const std::map<std::string, ShapeLook> kLooks = {
    {"box", {0x3b8fe0, 0}},    {"triangle", {0x43b547, 0}},    {"pentagon", {0x9a5ad6, 0}},
    {"circle", {0xf28b22, 0}}, {"plus", {0xe5484d, 0}},        {"bar", {0xe0609f, 0}},
    {"extra", {0x17b3ad, 0}},  {"star", {0xffc62b, 0xb27400}}, {"darkstar", {0x2f2a78, 0xd2aa4a}},
};

enum class Variant { Plain, Yellow, Grey, Explosive };

const std::map<std::string, Variant> kVariants = {
    {"", Variant::Plain},
    {"yellow", Variant::Yellow},
    {"grey", Variant::Grey},
    {"explosive", Variant::Explosive},
};

// Stroke widths and motif sizes, points.
constexpr double kOutlineWidth = 2.5;
constexpr double kShadowSpread = 2.5;
constexpr double kRimWidth = 3.5;
constexpr double kHatchSpacing = 7;
constexpr double kHatchWidth = 2.2;

void burst(cairo_t* cr, double size) {
  starPath(cr, 0, 0, 8, size, size * 0.55);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, rgb(0x9e1016));
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  fillVertical(cr, rgb(0xffe066), rgb(0xff7a1a), -size, size);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, size * 0.28, 0, 2 * kPi);
  setColour(cr, rgb(0xfffbe8));
  cairo_fill(cr);
}

void paintShape(cairo_t* cr, const Outline& o, const ShapeLook& look, Variant v) {
  const double w = o.width(), h = o.height();
  auto trace = [&] { outlinePath(cr, o); };
  Colour base = rgb(look.fill);
  if (v == Variant::Grey) base = lighter(greyed(base, 0.88), 0.12);
  if (v == Variant::Yellow) base = lighter(base, 0.14);
  Colour line = look.outline && v != Variant::Grey ? rgb(look.outline) : darker(base, 0.48);

  softShadow(cr, trace, kShadowSpread, 0.3);
  trace();
  fillVertical(cr, lighter(base, 0.22), darker(base, 0.1), -h / 2, h / 2);
  cairo_save(cr);
  cairo_clip(cr);
  if (v == Variant::Grey)
    hatch(cr, std::max(w, h), kHatchSpacing, kHatchWidth, darker(base, 0.4), 0.5);
  else
    gloss(cr, w, h, 0.4);
  cairo_restore(cr);
  if (v == Variant::Yellow) {
    trace();
    innerRim(cr, rgb(0xffe14d), kRimWidth);
  }
  // Motifs sit on the area's centre, which for a triangle or a dome lies
  // below the middle of the frame.
  const OutlinePoint c = centroid(o);
  if (v == Variant::Explosive) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    burst(cr, std::min(w, h) * 0.28);
    cairo_restore(cr);
  }
  trace();
  setColour(cr, line);
  cairo_set_line_width(cr, kOutlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  if (v == Variant::Yellow) sparkle(cr, c.x - w * 0.13, c.y - h * 0.16, std::min(w, h) * 0.22);
}

}  // namespace

bool isShapeLook(const std::string& look, const std::string& variant) {
  return kLooks.count(look) && kVariants.count(variant);
}

void paintShapeLook(cairo_t* cr, const Outline& outline, const std::string& look,
                    const std::string& variant) {
  if (isShapeLook(look, variant)) paintShape(cr, outline, kLooks.at(look), kVariants.at(variant));
}

void addShapeArt(ArtRegistry& registry, const ArtContext& context) {
  addOutlineSheet(registry, context, "Shapes.outlines",
                  [](const OutlineFrame& f) -> std::optional<DrawFunction> {
                    if (!isShapeLook(f.look, f.variant)) return std::nullopt;
                    return [f](cairo_t* cr) { paintShapeLook(cr, f.outline, f.look, f.variant); };
                  });
}

}  // namespace cf::content

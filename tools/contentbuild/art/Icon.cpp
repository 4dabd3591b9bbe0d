// The game's icon ("gameIcon.png", the picture shared with a post): a cairn
// of the game's own pieces, a gold star on top, on a dawn sky.

#include <cairo.h>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/Panels.h"
#include "tools/contentbuild/art/ShapePainter.h"

namespace cf::content {

namespace {

constexpr int kIconSize = 256;    // points
constexpr double kIconRatio = 2;  // 512 pixels: crisp where it is shown large

struct Piece {
  Outline outline;
  const char* look;
  double x, y, rotation;  // points, degrees clockwise
};

void icon(cairo_t* cr) {
  roundedRectPath(cr, 4, 4, kIconSize - 8, kIconSize - 8, 44);
  fillVertical(cr, rgb(0xa9d8f5), rgb(0xffd9b8), 4, kIconSize - 4);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 200, kIconSize, 60);
  setColour(cr, rgb(0x86b49a));
  cairo_fill(cr);
  Outline pent = regularOutline(5, 46);
  pent.corner = 7;
  Outline box = rectOutline(70, 70);
  box.corner = 8;
  Outline tri = *polygonOutline({{0, -30}, {36, 30}, {-36, 30}});
  tri.corner = 6;
  Outline star = starOutline(5, 34, 15);
  star.corner = 3;
  const Piece pieces[] = {
      {pent, "pentagon", 128, 172, 0},
      {box, "box", 124, 108, 4},
      {tri, "triangle", 130, 52, -3},
      {star, "star", 182, 60, 14},
  };
  for (const Piece& p : pieces) {
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, radiansFromDegrees(p.rotation));
    paintShapeLook(cr, p.outline, p.look, "");
    cairo_restore(cr);
  }
  cairo_restore(cr);
  roundedRectPath(cr, 4, 4, kIconSize - 8, kIconSize - 8, 44);
  setColour(cr, rgb(0x1b2949));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

}  // namespace

void addIconArt(ArtRegistry& registry, const ArtContext&) {
  registry.addImage(fixedPathImage("", "gameIcon.png", kIconSize, kIconSize, icon, kIconRatio));
}

}  // namespace cf::content

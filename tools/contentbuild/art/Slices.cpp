/*
 * Cuts one large drawing into frames or images by giving each piece the whole drawing, moved so
 * that its own part starts at the origin. The drawing therefore runs once per piece and must give
 * the same picture every time.
 */
#include "tools/contentbuild/art/Slices.h"

#include <cairo.h>

namespace cf::content {

namespace {

// Holds its own copy of the drawing, and restores the cairo state so the shift does not outlast
// the call.
DrawFunction shifted(const DrawFunction& draw, double dx, double dy) {
  return [draw, dx, dy](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -dx, -dy);
    draw(cr);
    cairo_restore(cr);
  };
}

}  // namespace

std::vector<ArtFrame> slicedFrames(const std::string& name, int width, int height, int count,
                                   const DrawFunction& draw) {
  std::vector<ArtFrame> out;
  const int strip = width / count;
  for (int i = 0; i < count; ++i) {
    ArtFrame f;
    f.name = name + "_" + std::to_string(i);
    // For 900 points in 3 strips the widths are 301, 301 and 300, while the shifts stay at 0, 300
    // and 600.
    f.width = strip + (i + 1 < count ? kSliceOverlap : 0);
    f.height = height;
    f.draw = shifted(draw, i * strip, 0);
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<ArtImage> tiledImages(const std::string& folder, const std::string& stem, int width,
                                  int height, int columns, int rows, const DrawFunction& draw) {
  std::vector<ArtImage> out;
  const int w = width / columns, h = height / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      ArtImage image;
      image.folder = folder;
      image.file = stem + "_" + std::to_string(c) + "_" + std::to_string(r) + ".png";
      image.width = w;
      image.height = h;
      image.draw = shifted(draw, c * w, r * h);
      out.push_back(std::move(image));
    }
  return out;
}

}  // namespace cf::content

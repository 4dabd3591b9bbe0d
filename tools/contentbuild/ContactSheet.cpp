/*
 * Draws all sheets of the registry into one tall PNG. A layout pass first places every frame in a
 * cell and adds up the height, because the surface size must be known before anything is drawn.
 * The drawing pass then walks the stored sections, painting each title and each cell with its
 * checkerboard, picture, body outline and name.
 */
#include "tools/contentbuild/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRenderer.h"
#include "tools/contentbuild/TextFormat.h"
#include "tools/contentbuild/art/ArtFonts.h"

namespace cf::content {

namespace {

constexpr int kWidth = 1400;   // points
constexpr int kCellMin = 110;  // narrowest cell, points
constexpr int kGap = 12;       // between cells
constexpr int kLabel = 16;     // name line under a frame
constexpr int kHeading = 34;   // sheet title line

// Cells and sections point into the registry's vectors, so the registry must stay unchanged until
// the drawing is done.
struct Cell {
  const ArtFrame* frame;
  double x, y, w, h;
};

struct Section {
  const ArtSheet* sheet;
  double y;
  std::vector<Cell> cells;
};

// Shelves of cells per sheet, top to bottom; returns the total height.
double layout(const ArtRegistry& art, std::vector<Section>& out) {
  double y = kGap;
  for (const ArtSheet& sheet : art.sheets()) {
    Section s{&sheet, y, {}};
    double x = kGap, rowH = 0;
    y += kHeading;
    for (const ArtFrame& f : sheet.frames) {
      double w = std::max<double>(f.width, kCellMin), h = f.height + kLabel;
      // A shelf ends when the next cell would cross the right margin: with cells of 110 the
      // twelfth would reach 1464, past 1388, so eleven fit. The second test keeps a cell wider
      // than the sheet on its own shelf instead of leaving an empty one above it.
      if (x + w > kWidth - kGap && x > kGap) {
        x = kGap;
        y += rowH + kGap;
        rowH = 0;
      }
      s.cells.push_back({&f, x, y, w, h});
      x += w + kGap;
      rowH = std::max(rowH, h);
    }
    y += rowH + 2 * kGap;
    out.push_back(std::move(s));
  }
  return y;
}

void bodyOutline(cairo_t* cr, const ValueMap& body) {
  auto shapes = body.find("shapes");
  if (shapes == body.end()) return;
  for (const Value& shape : shapes->second.asValueVector()) {
    const ValueMap& s = shape.asValueMap();
    auto points = s.find("points");
    if (points == s.end()) {
      auto r = s.find("radius");
      if (r != s.end()) cairo_arc(cr, 0, 0, r->second.asDouble(), 0, 2 * kPi);
      // A shape without points is taken as a circle around the body's origin; one that has no
      // radius either adds nothing.
      continue;
    }
    for (const Value& poly : points->second.asValueVector()) {
      cairo_new_sub_path(cr);
      for (const Value& p : poly.asValueVector()) {
        auto xy = parseNumberList(p.asString(), 2);
        if (xy) cairo_line_to(cr, (*xy)[0], (*xy)[1]);
      }
      cairo_close_path(cr);
    }
  }
  cairo_set_source_rgba(cr, 0.9, 0.05, 0.2, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void drawCell(cairo_t* cr, const Cell& c, const ArtFonts* fonts) {
  const ArtFrame& f = *c.frame;
  double fx = c.x + (c.w - f.width) / 2, fy = c.y;
  // A checkerboard shows what is transparent.
  for (int i = 0; i * 8 < f.width; ++i)
    for (int j = 0; j * 8 < f.height; ++j) {
      // Squares at the right and bottom edges are cut to the frame, so a width of 20 gives columns
      // of 8, 8 and 4.
      cairo_rectangle(cr, fx + i * 8, fy + j * 8, std::min(8, f.width - i * 8),
                      std::min(8, f.height - j * 8));
      double v = (i + j) % 2 ? 0.86 : 0.94;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_fill(cr);
    }
  cairo_save(cr);
  cairo_translate(cr, fx, fy);
  cairo_rectangle(cr, 0, 0, f.width, f.height);
  cairo_clip(cr);
  if (f.draw) f.draw(cr);
  // Body coordinates count from the middle of the frame, so the origin moves there after the
  // picture is drawn. The clip is still in force and cuts off whatever part of an outline lies
  // outside the frame.
  cairo_translate(cr, f.width / 2.0, f.height / 2.0);
  if (!f.body.empty()) bodyOutline(cr, f.body);
  cairo_restore(cr);
  if (fonts)
    fonts->centred(cr, FontWeight::Regular, 11, f.name, c.x + c.w / 2, c.y + f.height + 12,
                   {0.15, 0.15, 0.2});
}

}  // namespace

std::string renderContactSheet(const ArtRegistry& art) {
  std::vector<Section> sections;
  const double height = layout(art, sections);
  const ArtFonts* fonts = art.fonts();
  return renderPng(kWidth, static_cast<int>(std::ceil(height)), 1, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const Section& s : sections) {
      if (fonts)
        fonts->centred(
            cr, FontWeight::Bold, 18,
            s.sheet->file + " (" + std::to_string(s.sheet->frames.size()) + " frames; red: body)",
            kWidth / 2.0, s.y + 20, {0.1, 0.12, 0.25});
      for (const Cell& c : s.cells) drawCell(cr, c, fonts);
    }
  });
}

}  // namespace cf::content

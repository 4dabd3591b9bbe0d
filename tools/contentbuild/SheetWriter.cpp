/*
 * Turns a set of drawable frames into PNG bytes and a plist for one scale ratio. buildSheet
 * converts frame sizes to pixels, packs them, describes that layout, and then draws each frame
 * into its rectangle on a single cairo surface. Items, rectangles and frames are matched by index,
 * so their order must stay the same throughout. Body lengths and drawing coordinates are
 * multiplied by ratio, while the layout is in pixels already.
 */
#include "tools/contentbuild/SheetWriter.h"

#include <cairo.h>

#include <algorithm>

#include "engine/data/Plist.h"
#include "tools/contentbuild/ArtRenderer.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

// Text that does not parse as two numbers comes back unchanged. With ratio 2 the point 3,4 becomes
// 6,8.
Value scalePointText(const Value& v, double ratio) {
  auto p = parseNumberList(v.asString(), 2);
  if (!p) return v;
  return Value(formatPoint((*p)[0] * ratio, (*p)[1] * ratio));
}

}  // namespace

// Only points, center and radius inside shapes are scaled, and each of them may be absent. Other
// keys, such as density or friction, pass through as they are.
ValueMap scaleBody(const ValueMap& body, double ratio) {
  ValueMap out = body;
  auto it = out.find("shapes");
  if (it == out.end()) return out;
  for (Value& shape : it->second.asValueVector()) {
    ValueMap& s = shape.asValueMap();
    if (auto p = s.find("points"); p != s.end()) {
      for (Value& poly : p->second.asValueVector())
        for (Value& pt : poly.asValueVector()) pt = scalePointText(pt, ratio);
    }
    if (auto c = s.find("center"); c != s.end()) c->second = scalePointText(c->second, ratio);
    if (auto r = s.find("radius"); r != s.end()) r->second = Value(r->second.asDouble() * ratio);
  }
  return out;
}

// The layout must hold a rect for each frame at the same index. Entries are keyed by frame name,
// so a repeated name keeps just the later frame.
ValueMap sheetDescription(const ArtSheet& sheet, const PackResult& layout, double ratio,
                          const std::string& textureFileName) {
  ValueMap frames;
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const PackedRect& r = layout.rects[i];
    ValueMap entry;
    entry["frame"] = Value(formatRect(r.x, r.y, r.width, r.height));
    entry["rotated"] = Value(false);
    entry["offset"] = Value(formatPoint(0, 0));
    entry["sourceSize"] = Value(formatPoint(r.width, r.height));
    if (!sheet.frames[i].body.empty())
      entry["body"] = Value(scaleBody(sheet.frames[i].body, ratio));
    frames[sheet.frames[i].name] = Value(std::move(entry));
  }
  ValueMap metadata;
  metadata["format"] = Value(2);
  metadata["textureFileName"] = Value(textureFileName);
  metadata["size"] = Value(formatPoint(layout.width, layout.height));
  ValueMap root;
  root["frames"] = Value(std::move(frames));
  root["metadata"] = Value(std::move(metadata));
  return root;
}

SheetOutput buildSheet(const ArtSheet& sheet, double ratio) {
  SheetOutput out;
  std::vector<PackItem> items;
  for (const ArtFrame& f : sheet.frames)
    items.push_back({f.name, pixelsFor(f.width, ratio), pixelsFor(f.height, ratio)});
  out.layout = packShelves(items, kSheetPadding, kMaxSheetWidth);
  out.plist = plist::writeValueMapToString(sheetDescription(sheet, out.layout, ratio, sheet.file));

  // A sheet with nothing to place packs to 0x0 and still gets a 1x1 surface.
  int w = std::max(out.layout.width, 1), h = std::max(out.layout.height, 1);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const PackedRect& r = out.layout.rects[i];
    if (r.width <= 0 || !sheet.frames[i].draw) continue;
    cairo_save(cr);
    // The clip stops a drawing from spilling into its neighbours. Translating before scaling keeps
    // r.x and r.y in pixels: with ratio 2 and a rect at 60,2, the drawing's point 10,10 lands on
    // pixel 80,22. The restore drops both clip and transform before the next frame.
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cairo_translate(cr, r.x, r.y);
    cairo_scale(cr, ratio, ratio);
    sheet.frames[i].draw(cr);
    cairo_restore(cr);
  }
  // A cairo context keeps its first error, so this one check covers the setup and the drawing
  // calls above. On failure png stays empty although plist and layout are filled.
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) out.png = encodePng(surface);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace cf::content

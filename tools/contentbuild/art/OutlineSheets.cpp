/*
 * Reads an outline source from the art folder, parses it and turns its frames into sized, drawable
 * sheet frames with optional bodies. Problems are added to context.errors and do not stop the run:
 * an unreadable file gives an empty sheet, while an unknown look or variant drops only that frame.
 */
#include "tools/contentbuild/art/OutlineSheets.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace cf::content {

OutlineSheet addOutlineSheet(ArtRegistry& registry, const ArtContext& context,
                             const std::string& sourceFile, const OutlinePainter& painter) {
  std::filesystem::path path = context.source / "art" / sourceFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    context.errors.push_back({path.string(), 0, "cannot read the file"});
    return {};
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  OutlineSheet sheet = parseOutlineSheet(text, path.string(), context.errors);
  ArtSheet art;
  art.folder = "Publish/";
  art.file = sheet.sheet;
  for (const OutlineFrame& f : sheet.frames) {
    std::optional<DrawFunction> draw = painter(f);
    if (!draw) {
      context.errors.push_back({path.string(), f.line,
                                "frame '" + f.name + "': unknown look '" + f.look + "'" +
                                    (f.variant.empty() ? "" : " or variant '" + f.variant + "'")});
      continue;
    }
    ArtFrame frame;
    frame.name = f.name;
    // Rounding up keeps the full margin: an outline 61.5 wide needs 69.5, so the frame is 70 and
    // its centre 35.
    frame.width = static_cast<int>(std::ceil(f.outline.width() + 2 * kOutlineMargin));
    frame.height = static_cast<int>(std::ceil(f.outline.height() + 2 * kOutlineMargin));
    double cx = frame.width / 2.0, cy = frame.height / 2.0;
    // The closure owns the painter's function and the centre, because it runs after this loop's
    // locals are gone.
    frame.draw = [cx, cy, d = std::move(*draw)](cairo_t* cr) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      d(cr);
      cairo_restore(cr);
    };
    if (f.hasBody) frame.body = outlineBody(f.outline, sheet.bodyKeys, sheet.fixture, f.name);
    art.frames.push_back(std::move(frame));
  }
  // A sheet without a file name is not registered. The returned sheet still lists the frames
  // skipped above.
  if (!art.file.empty()) registry.addSheet(std::move(art));
  return sheet;
}

}  // namespace cf::content

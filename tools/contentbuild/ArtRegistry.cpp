/*
 * Gathers the images and sheets that the art families register and looks them up by linear scan,
 * where the first match wins and no match gives nullptr.
 */
#include "tools/contentbuild/ArtRegistry.h"

#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/ArtFonts.h"

namespace cf::content {

ArtRegistry ArtRegistry::load(const ArtInputs& inputs, BuildErrors& errors) {
  ArtRegistry r;
  auto fonts = std::make_shared<const ArtFonts>(inputs.fonts);
  ArtContext context{*fonts, inputs.source, errors};
  for (const auto& family : artFamilies()) family(r, context);
  // Drawings run after load has returned, so the registry takes over the fonts. Moving the
  // shared_ptr leaves the font object where it is, and references to it stay valid.
  r.keep(std::move(fonts));
  return r;
}

const ArtImage* ArtRegistry::findImage(const std::string& folder, const std::string& file) const {
  for (const auto& i : images_)
    if (i.folder == folder && i.file == file) return &i;
  return nullptr;
}

const ArtSheet* ArtRegistry::findSheet(const std::string& folder, const std::string& file) const {
  for (const auto& s : sheets_)
    if (s.folder == folder && s.file == file) return &s;
  return nullptr;
}

const ArtFrame* ArtRegistry::findFrame(const ArtSheet& sheet, const std::string& name) const {
  for (const auto& f : sheet.frames)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace cf::content

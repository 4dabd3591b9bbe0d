#include "tools/contentbuild/ArtRegistry.h"

#include "tools/contentbuild/art/ArtFamilies.h"

namespace cf::content {

const ArtRegistry& ArtRegistry::game() {
  static const ArtRegistry registry = [] {
    ArtRegistry r;
    addLogoArt(r);
    return r;
  }();
  return registry;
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

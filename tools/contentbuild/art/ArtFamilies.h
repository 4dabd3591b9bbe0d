/*
 * Gives the art families one common function shape, so that a caller can fill a registry by
 * walking artFamilies() and handing each entry the same registry and context.
 */
#pragma once
// One registration function per art family; ArtRegistry::load calls each.

#include <filesystem>
#include <functional>
#include <vector>

#include "tools/contentbuild/BuildError.h"

namespace cf::content {

class ArtFonts;
class ArtRegistry;

// Holds references to the fonts and the error list, so both must outlive it, while the path is its
// own copy. A family gets the context as const but can still append to errors, since constness
// does not reach through a reference.
struct ArtContext {
  const ArtFonts& fonts;
  std::filesystem::path source;  // content/
  BuildErrors& errors;
};

using ArtFamily = std::function<void(ArtRegistry&, const ArtContext&)>;

void addLogoArt(ArtRegistry& registry, const ArtContext& context);         // art/Logos.cpp
void addShapeArt(ArtRegistry& registry, const ArtContext& context);        // art/Shapes.cpp
void addPlatformArt(ArtRegistry& registry, const ArtContext& context);     // art/Platforms.cpp
void addGameElementArt(ArtRegistry& registry, const ArtContext& context);  // art/GameElements.cpp
void addBackgroundArt(ArtRegistry& registry, const ArtContext& context);   // art/Backgrounds.cpp
void addParticleArt(ArtRegistry& registry, const ArtContext& context);     // art/Particles.cpp
void addIconArt(ArtRegistry& registry, const ArtContext& context);         // art/Icon.cpp
void addResultOverlayArt(ArtRegistry& registry,
                         const ArtContext& context);                       // art/ResultOverlays.cpp
void addMenuSheetArt(ArtRegistry& registry, const ArtContext& context);    // art/MenuSheet.cpp
void addMenuPictureArt(ArtRegistry& registry, const ArtContext& context);  // art/MenuPictures.cpp

// Every family, in registration order.
inline const std::vector<ArtFamily>& artFamilies() {
  // Built on the first call and shared from then on. A new family needs an entry here besides its
  // declaration, or a walk of the list passes it by.
  static const std::vector<ArtFamily> families = {
      addLogoArt,     addShapeArt, addPlatformArt,      addGameElementArt, addBackgroundArt,
      addParticleArt, addIconArt,  addResultOverlayArt, addMenuSheetArt,   addMenuPictureArt};
  return families;
}

}  // namespace cf::content

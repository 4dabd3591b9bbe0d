#pragma once
// One registration function per art family; ArtRegistry::game() calls each.

namespace cf::content {

class ArtRegistry;

void addLogoArt(ArtRegistry& registry);  // art/Logos.cpp

}  // namespace cf::content

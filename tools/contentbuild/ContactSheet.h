#pragma once
// One picture of every sheet frame with its name and its body outline drawn
// over it, for reviewing the art and checking that bodies fit their pictures.

#include <string>

#include "tools/contentbuild/ArtRegistry.h"

namespace cf::content {

// PNG bytes at one pixel per point; empty on failure.
std::string renderContactSheet(const ArtRegistry& art);

}  // namespace cf::content

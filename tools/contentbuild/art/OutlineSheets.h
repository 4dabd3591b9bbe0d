#pragma once
// Registers a sheet whose frames come from an outline source
// (content/art/NAME.outlines): each frame is sized to its outline plus a
// margin, drawn by the family's painter around the frame's centre, and given
// the body cut from the same outline.

#include <functional>
#include <optional>
#include <string>

#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/OutlineSource.h"
#include "tools/contentbuild/art/ArtFamilies.h"

namespace cf::content {

// Room around an outline inside its frame, for the outline stroke and the
// soft shadow, points.
constexpr double kOutlineMargin = 4;

// Draws one frame centred on (0, 0); nullopt when the frame's look or variant
// is unknown to the family.
using OutlinePainter = std::function<std::optional<DrawFunction>(const OutlineFrame&)>;

// The parsed sheet, for families that also draw other art from its outlines;
// its frames are registered whatever the caller does with it.
OutlineSheet addOutlineSheet(ArtRegistry& registry, const ArtContext& context,
                             const std::string& sourceFile, const OutlinePainter& painter);

}  // namespace cf::content

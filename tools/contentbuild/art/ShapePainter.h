#pragma once
// The painter of the dropped pieces, shared with the sheets that show a piece
// elsewhere (the level's gold stars, the dark-star marker).

#include <string>

#include "tools/contentbuild/art/Outline.h"

typedef struct _cairo cairo_t;

namespace cf::content {

// Whether the family knows the look ("box", "star", "darkstar", …) and the
// variant ("", "yellow", "grey", "explosive").
bool isShapeLook(const std::string& look, const std::string& variant);

// Draws the outline centred on (0, 0) in that look; nothing for unknown ones.
void paintShapeLook(cairo_t* cr, const Outline& outline, const std::string& look,
                    const std::string& variant);

}  // namespace cf::content

#pragma once
// Writes one sprite sheet for one device: the packed image and its
// description. Frame geometry uses the keys the engine's sprite-frame cache
// reads ("frame", "rotated", "offset", "sourceSize", all in sheet pixels);
// a frame with a body also carries "body", its physics description with
// every length converted from points to the sheet's pixels.

#include <string>

#include "engine/base/Value.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/SheetPacker.h"

namespace cf::content {

struct SheetOutput {
  std::string png;    // image bytes; empty on failure
  std::string plist;  // description text
  PackResult layout;
};

constexpr int kSheetPadding = 2;  // pixels between frames
// SDL's software renderer fails on textures about 1000 pixels wide; sheets
// grow downwards instead.
constexpr int kMaxSheetWidth = 960;  // pixels

SheetOutput buildSheet(const ArtSheet& sheet, double ratio);

// The description map for a packed layout (exposed for tests).
ValueMap sheetDescription(const ArtSheet& sheet, const PackResult& layout, double ratio,
                          const std::string& textureFileName);

// A body description in points scaled to pixels: "points" polygons, circle
// "radius" and "center" of every entry of "shapes".
ValueMap scaleBody(const ValueMap& body, double ratio);

}  // namespace cf::content

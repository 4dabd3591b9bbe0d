#pragma once
// Renders drawings into PNG bytes with cairo. Output is deterministic for the
// same drawing and scale, which keeps unchanged rebuilds byte-identical.

#include <string>

#include "tools/contentbuild/ArtRegistry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace cf::content {

// Pixel size of a length in points at a device ratio (rounded up).
int pixelsFor(int points, double ratio);

// A transparent ARGB surface of widthPx x heightPx with `draw` run after
// scaling the context by `ratio`. Empty string on failure.
std::string renderPng(int widthPx, int heightPx, double ratio, const DrawFunction& draw);

// PNG bytes of a surface; empty on failure.
std::string encodePng(cairo_surface_t* surface);

}  // namespace cf::content

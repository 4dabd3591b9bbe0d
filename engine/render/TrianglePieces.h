#pragma once
// Cutting triangles into pieces for the renderer: at texture-cell borders
// (repeat wrapping), at the edges of the target, and into halves until SDL's
// software rasterizer can draw each piece safely.

#include <cstddef>
#include <vector>

namespace cf {

// A corner while a triangle is being cut: every attribute as a float so that
// cut points interpolate all of them. Position in pixels, colour 0..255,
// texture coordinates as the renderer holds them.
struct CutVertex {
  float x, y, r, g, b, a, u, v;
};

enum class CutCoord { X, Y, U, V };

CutVertex lerp(const CutVertex& p, const CutVertex& q, float t);

// Keeps the part of the convex polygon `in` where `coord` is >= bound
// (keepAbove) or <= bound (otherwise).
void clipHalf(const std::vector<CutVertex>& in, std::vector<CutVertex>& out, CutCoord coord,
              float bound, bool keepAbove);

// SDL 2.26's software rasterizer interpolates texture coordinates in 32-bit
// integers: a textured triangle's doubled area (pixels², with one fractional
// bit on each axis, so × 4) times its largest texel coordinate must stay
// below 2^31. Past it the multiplication overflows and SDL reads outside the
// texture and the target (a full-screen 1136 × 640 picture drawn from a
// 1136-texel image is past it; measured: doubled area × texel ≈ 2^29 is the
// edge, wherever the triangle sits on the target). The renderer keeps half
// of that as a margin.
struct SoftwareRasterLimits {
  static constexpr double kAreaTimesTexels = double(1 << 28);  // pixels² × texels
  // A triangle is first clipped to the target grown by this margin
  // (pixels), so that nothing off screen is split.
  static constexpr float kTargetMargin = 2;
  // More pieces than this for one triangle means coordinates no screen
  // shows (a damaged document): the triangle is dropped instead.
  static constexpr size_t kMaxPieces = 4096;
};

// The pieces of `tri` that SDL's software rasterizer draws safely, appended
// three corners at a time to `out`: clipped to the target (0..targetW,
// 0..targetH pixels, plus the margin), then halved across the longest edge
// until doubled area × largest texel coordinate is within the limit.
// `texelsU` and `texelsV` turn texture coordinates into texels. False (and
// nothing appended) when it would take more than kMaxPieces.
bool splitForSoftwareRaster(const CutVertex (&tri)[3], float texelsU, float texelsV, int targetW,
                            int targetH, std::vector<CutVertex>& out);

// Whether SDL's software rasterizer draws `tri` safely as it is.
bool fitsSoftwareRaster(const CutVertex (&tri)[3], float texelsU, float texelsV);

}  // namespace cf

/*
 * Cuts textured triangles down to sizes that meet the limits for SDL's software rasterizer.
 * splitForSoftwareRaster clips a triangle to the target plus a margin, fans the remaining polygon
 * into triangles and halves each until fitsSoftwareRaster accepts it. Colours and texture
 * coordinates are interpolated along with positions, so the pieces show the same picture.
 */
#include "engine/render/TrianglePieces.h"

#include <algorithm>
#include <cmath>

namespace cf {

namespace {

float coordOf(const CutVertex& p, CutCoord c) {
  switch (c) {
    case CutCoord::X:
      return p.x;
    case CutCoord::Y:
      return p.y;
    case CutCoord::U:
      return p.u;
    case CutCoord::V:
      break;
  }
  return p.v;
}

// The absolute value makes the winding irrelevant.
double doubledArea(const CutVertex& a, const CutVertex& b, const CutVertex& c) {
  return std::fabs(double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x));
}

// The largest texel coordinate SDL will see, the one-texel stretch the
// renderer adds afterwards included.
double largestTexel(const CutVertex (&tri)[3], float texelsU, float texelsV) {
  // Coordinates may be negative, hence the absolute values. With u up to 0.5 on 256 texels and v
  // up to 1 on 64, the result is 128 + 1 = 129. The added texel also keeps the product with the
  // area from vanishing when all coordinates are 0.
  double m = 0;
  for (const CutVertex& p : tri)
    m = std::max({m, std::fabs(double(p.u) * texelsU), std::fabs(double(p.v) * texelsV)});
  return m + 1;
}

double distanceSquared(const CutVertex& p, const CutVertex& q) {
  double dx = q.x - p.x, dy = q.y - p.y;
  return dx * dx + dy * dy;
}

}  // namespace

CutVertex lerp(const CutVertex& p, const CutVertex& q, float t) {
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.r + (q.r - p.r) * t,
          p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t,
          p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

// Walks the polygon's edges and keeps the side where the signed distance is at least 0. `in` and
// `out` must be different vectors, as `out` is emptied first.
void clipHalf(const std::vector<CutVertex>& in, std::vector<CutVertex>& out, CutCoord coord,
              float bound, bool keepAbove) {
  out.clear();
  size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const CutVertex& p = in[i];
    const CutVertex& q = in[(i + 1) % n];
    float dp = keepAbove ? coordOf(p, coord) - bound : bound - coordOf(p, coord);
    float dq = keepAbove ? coordOf(q, coord) - bound : bound - coordOf(q, coord);
    if (dp >= 0) out.push_back(p);
    // The signs differ, so the divisor is not 0. Keeping x above 0 on an edge from -2 to 6 gives t
    // = -2 / -8 = 0.25, which lands on 0. A corner exactly on the bound may be added twice, giving
    // only a triangle without area.
    if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
  }
}

bool fitsSoftwareRaster(const CutVertex (&tri)[3], float texelsU, float texelsV) {
  return doubledArea(tri[0], tri[1], tri[2]) * largestTexel(tri, texelsU, texelsV) <=
         SoftwareRasterLimits::kAreaTimesTexels;
}

// Appends corner triples to `out`, keeping what is there. True with nothing added means nothing
// lies in range; false means too many pieces, with `out` back at its old length.
bool splitForSoftwareRaster(const CutVertex (&tri)[3], float texelsU, float texelsV, int targetW,
                            int targetH, std::vector<CutVertex>& out) {
  using Limits = SoftwareRasterLimits;
  const size_t first = out.size();
  std::vector<CutVertex> poly(tri, tri + 3), tmp;
  const float m = Limits::kTargetMargin;
  const struct {
    CutCoord coord;
    float bound;
    bool keepAbove;
  } edges[] = {{CutCoord::X, -m, true},
               {CutCoord::X, float(targetW) + m, false},
               {CutCoord::Y, -m, true},
               {CutCoord::Y, float(targetH) + m, false}};
  for (const auto& e : edges) {
    if (poly.size() < 3) return true;  // nothing on screen
    clipHalf(poly, tmp, e.coord, e.bound, e.keepAbove);
    poly.swap(tmp);
  }
  if (poly.size() < 3) return true;

  // Halving across the longest edge keeps pieces from growing thin.
  std::vector<CutVertex> pending;
  // Clipping a triangle leaves a convex polygon, so a fan from corner 0 covers it: four corners
  // give 0 1 2 and 0 2 3.
  for (size_t k = 1; k + 1 < poly.size(); ++k) {
    pending.insert(pending.end(), {poly[0], poly[k], poly[k + 1]});
  }
  while (!pending.empty()) {
    CutVertex t[3] = {pending[pending.size() - 3], pending[pending.size() - 2], pending.back()};
    pending.resize(pending.size() - 3);
    if (fitsSoftwareRaster(t, texelsU, texelsV)) {
      out.insert(out.end(), t, t + 3);
      // Sizes count corners, three per piece, so exactly kMaxPieces pieces still pass.
      if (out.size() - first > 3 * Limits::kMaxPieces) {
        out.resize(first);
        return false;
      }
      continue;
    }
    int longest = 0;  // the edge from t[longest] to the next corner
    double best = -1;
    for (int i = 0; i < 3; ++i) {
      double d = distanceSquared(t[i], t[(i + 1) % 3]);
      if (d > best) {
        best = d;
        longest = i;
      }
    }
    const CutVertex& a = t[longest];
    const CutVertex& b = t[(longest + 1) % 3];
    const CutVertex& c = t[(longest + 2) % 3];
    CutVertex mid = lerp(a, b, 0.5f);
    // Each half has half the area and no larger texel coordinates. For (0,0), (4,0), (0,3) the
    // longest edge is the second, mid is (2, 1.5), and the doubled area 12 becomes 6 and 6.
    pending.insert(pending.end(), {a, mid, c, mid, b, c});
  }
  return true;
}

}  // namespace cf

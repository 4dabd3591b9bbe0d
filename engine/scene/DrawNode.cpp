/*
 * Turns shapes into one flat list of coloured triangles and hands that list to the renderer as a
 * single batch. The shape methods all end in addTriangle: lines become thin segments, rects become
 * line loops or polygons, and polygon fills pass through the ear clipper first. The list survives
 * from frame to frame until clear(), so a shape is computed once and drawn many times. draw()
 * leaves the list as it is and applies the node's opacity to a copy.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"

namespace cf {

namespace {

// Corners of circle pieces: enough that a big dot stays round, few for the
// one-point segments beziers are made of.
int arcSegments(float radius, float fraction) {
  // Grows with the square root of the radius: radius 4 as a full disc (fraction 2) gives 2 × 6 × 2
  // = 24 pieces, radius 1 as a half disc (fraction 1) gives 6. A negative radius counts as zero,
  // which keeps the root defined.
  int n = int(std::ceil(std::sqrt(std::max(radius, 0.f)) * 6.f * fraction));
  return std::clamp(n, 3, 64);
}

float signedArea(const Vec2* v, int n) {
  // Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
  // square from (0,0) round by (1,0) sums 0 + 1 + 1 + 0 = 2, so its area is 1.
  float a = 0;
  for (int i = 0; i < n; ++i) a += v[i].cross(v[(i + 1) % n]);
  return a * 0.5f;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise a, b, c; points on an edge count as inside so that a
  // vertex touching the ear blocks it.
  return (b - a).cross(p - a) >= 0 && (c - b).cross(p - b) >= 0 && (a - c).cross(p - c) >= 0;
}

}  // namespace

bool triangulatePolygon(const Vec2* verts, int count, std::vector<int>& out) {
  if (!verts || count < 3) return false;
  float area = signedArea(verts, count);
  // Written as a negated "greater than" so that a NaN area is refused too.
  if (!(std::fabs(area) > 1e-6f)) return false;
  std::vector<int> ring(static_cast<size_t>(count));
  // The ring holds indices into `verts`, always counter-clockwise: four clockwise points become 3,
  // 2, 1, 0. The corner and inside tests below depend on this order.
  for (int i = 0; i < count; ++i) ring[size_t(i)] = area > 0 ? i : count - 1 - i;

  const size_t start = out.size();
  // Each pass takes one corner off the ring or leaves the loop, so it must end. A simple outline
  // of n corners with none dropped as flat gives n - 2 triangles.
  while (ring.size() > 3) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      Vec2 a = verts[ia], b = verts[ib], c = verts[ic];
      if ((b - a).cross(c - b) <= 0) continue;  // reflex or flat corner
      bool blocked = false;
      for (size_t k = 0; k < n && !blocked; ++k) {
        int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        Vec2 p = verts[ik];
        // A different index at the same position as an ear corner, as where an outline touches
        // itself. The edge-inclusive test would count it as inside and block a usable ear.
        if (p == a || p == b || p == c) continue;
        blocked = insideTriangle(p, a, b, c);
      }
      if (blocked) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Only the tip leaves the ring; its neighbours stay and may become ears themselves in the
      // next pass.
      ring.erase(ring.begin() + ptrdiff_t(i));
      clipped = true;
    }
    if (!clipped) {
      // Only for self-touching or self-crossing outlines: drop a flat corner,
      // or give up on the remainder with a fan rather than loop forever.
      bool droppedFlat = false;
      for (size_t i = 0; i < n && !droppedFlat; ++i) {
        Vec2 a = verts[ring[(i + n - 1) % n]], b = verts[ring[i]], c = verts[ring[(i + 1) % n]];
        // No triangle is emitted for a flat corner, since its own would have no area.
        if (std::fabs((b - a).cross(c - b)) <= 1e-9f) {
          ring.erase(ring.begin() + ptrdiff_t(i));
          droppedFlat = true;
        }
      }
      if (droppedFlat) continue;
      // A ring of five gives (0,1,2), (0,2,3) and (0,3,4).
      for (size_t i = 1; i + 1 < ring.size(); ++i)
        out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
      ring.clear();
      break;
    }
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  // Compared with the starting size because `out` may already hold the caller's indices.
  return out.size() > start;
}

DrawNode* DrawNode::create() {
  return createAutoreleased<DrawNode>();
}

bool DrawNode::init() {
  if (!Node::init()) return false;
  blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  clear();
  return true;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
  // The texture coordinates stay empty: draw() submits these vertices without a texture.
  vertices_.push_back({a, color, {}});
  vertices_.push_back({b, color, {}});
  vertices_.push_back({c, color, {}});
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
  if (!(radius > 0)) return;
  Color4B c(color);
  // A fraction of 1 stands for half a turn, as the segment caps use it, so a whole disc asks for
  // 2.
  int n = arcSegments(radius, 2.f);
  Vec2 prev = pos + Vec2(radius, 0);
  for (int i = 1; i <= n; ++i) {
    float a = 2 * kPiF * float(i) / float(n);
    Vec2 next = pos + Vec2(std::cos(a) * radius, std::sin(a) * radius);
    addTriangle(pos, prev, next, c);
    prev = next;
  }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color,
                           bool roundCaps) {
  if (!(radius > 0)) return;
  Vec2 d = (to - from).getNormalized();
  // Coincident ends give no direction to build a rectangle from: with round caps the segment
  // shrinks to a dot, with square ends it has no area and is skipped.
  if (d == Vec2()) {
    if (roundCaps) drawDot(from, radius, color);
    return;
  }
  Color4B c(color);
  // The left-hand normal, as long as the radius. From (0,0) to (10,0) with radius 2 it is (0,2),
  // so the rectangle covers y from -2 to 2.
  Vec2 n(-d.y * radius, d.x * radius);
  addTriangle(from + n, from - n, to - n, c);
  addTriangle(from + n, to - n, to + n, c);
  if (!roundCaps) return;
  // Half discs: at `from` sweeping from +n round the back to -n, at `to`
  // from -n round the front to +n.
  int segs = arcSegments(radius, 1.f);
  // Both caps turn counter-clockwise by half a turn. For a segment pointing right, base is 90°:
  // the cap at `from` runs 90° to 270° and the one at `to` 270° to 450°.
  float base = std::atan2(n.y, n.x);
  for (int end = 0; end < 2; ++end) {
    Vec2 centre = end == 0 ? from : to;
    float a0 = base + (end == 0 ? 0 : kPiF);
    Vec2 prev = centre + Vec2(std::cos(a0), std::sin(a0)) * radius;
    for (int i = 1; i <= segs; ++i) {
      float a = a0 + kPiF * float(i) / float(segs);
      Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
      addTriangle(centre, prev, next, c);
      prev = next;
    }
  }
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
  if (!verts || count < 3) return;
  std::vector<int> tris;
  // A transparent fill or an outline without area skips only the fill; the border below is still
  // drawn.
  if (fillColor.a > 0 && triangulatePolygon(verts, count, tris)) {
    Color4B c(fillColor);
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      addTriangle(verts[tris[i]], verts[tris[i + 1]], verts[tris[i + 2]], c);
  }
  if (!(borderWidth > 0) || borderColor.a <= 0) return;

  // The border straddles the outline: each corner is pushed out and in along
  // the mitre of its two edges (capped, so needle corners stay short).
  float area = signedArea(verts, count);
  float outward = area >= 0 ? 1.f : -1.f;  // edge normal (dy, -dx) points out of a CCW outline
  std::vector<Vec2> inner(static_cast<size_t>(count)), outer(static_cast<size_t>(count));
  auto edgeNormal = [&](int i) {
    Vec2 d = (verts[(i + 1) % count] - verts[i]).getNormalized();
    return Vec2(d.y, -d.x) * outward;
  };
  for (int i = 0; i < count; ++i) {
    Vec2 n0 = edgeNormal((i + count - 1) % count), n1 = edgeNormal(i);
    Vec2 m = (n0 + n1).getNormalized();
    // The two normals cancel where the outline folds straight back on itself, so one edge's normal
    // stands in.
    if (m == Vec2()) m = n1;
    float cosHalf = m.dot(n1);
    // Dividing by the cosine keeps the border's full width along both edges: at a right angle a
    // width of 2 reaches 2 / 0.707 ≈ 2.83 along the mitre. The floor of 0.25 limits that to four
    // widths.
    float len = borderWidth / std::max(cosHalf, 0.25f);
    outer[size_t(i)] = verts[i] + m * len;
    inner[size_t(i)] = verts[i] - m * len;
  }
  Color4B bc(borderColor);
  for (int i = 0; i < count; ++i) {
    size_t j = size_t((i + 1) % count);
    // Two triangles per edge. Neighbouring edges share the same mitred points, so the border has
    // no gap at a corner.
    addTriangle(inner[size_t(i)], outer[size_t(i)], outer[j], bc);
    addTriangle(inner[size_t(i)], outer[j], inner[j], bc);
  }
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
  addTriangle(p1, p2, p3, Color4B(color));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  drawSegment(from, to, 0.5f, color, false);
}

void DrawNode::drawPoly(const Vec2* verts, int count, bool closePolygon, const Color4F& color) {
  if (!verts) return;
  for (int i = 0; i + 1 < count; ++i) drawLine(verts[i], verts[i + 1], color);
  // Two points are left open, as closing them would draw the same line twice.
  if (closePolygon && count > 2) drawLine(verts[count - 1], verts[0], color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  Vec2 v[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
  drawPoly(v, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  // The corners may be given in any order: a flipped rect merely winds the other way, which
  // triangulatePolygon accepts. One with no width or height draws nothing.
  Vec2 v[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
  drawPolygon(v, 4, color, 0, color);
}

void DrawNode::clear() {
  vertices_.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || vertices_.empty()) return;
  const V2F_C4B_T2F* data = vertices_.data();
  if (displayedOpacity_ != 255) {
    // Scaled in a copy, because dimming vertices_ itself would fade the shapes further with each
    // frame.
    scratch_ = vertices_;
    // Integer arithmetic that rounds down: alpha 200 at opacity 128 becomes 25600 / 255 = 100.
    for (auto& v : scratch_) v.colors.a = uint8_t(v.colors.a * displayedOpacity_ / 255);
    data = scratch_.data();
  }
  renderer->addTriangles(nullptr, data, vertices_.size(), nullptr, 0, blendFunc_, transform,
                         globalZOrder_);
}

}  // namespace cf

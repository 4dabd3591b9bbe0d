#pragma once
// Primitive drawing in node space: filled polygons with an outline, thick
// segments, dots, triangles, lines and rects. Shapes accumulate until
// clear(). The node's displayed opacity scales every shape's alpha.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf {

class DrawNode : public Node {
 public:
  static DrawNode* create();
  bool init() override;

  // A filled disc of `radius` points.
  void drawDot(const Vec2& pos, float radius, const Color4F& color);
  // A segment `radius` points thick on each side of the line; round caps by
  // default (as the familiar engines draw it), square-cut ends otherwise.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color,
                   bool roundCaps = true);
  // A simple polygon (convex or concave, either winding) filled with
  // `fillColor` and, when borderWidth > 0, outlined with a border that wide
  // on each side of the edges.
  void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawSolidPoly(const Vec2* verts, int count, const Color4F& color) {
    drawPolygon(verts, count, color, 0, color);
  }
  void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
  // A hairline about one point wide.
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  // An open or closed chain of hairlines.
  void drawPoly(const Vec2* verts, int count, bool closePolygon, const Color4F& color);
  // The outline of the axis-aligned rect between two corners.
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void clear();

  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  // Triangles so far, three vertices each, in node space.
  const std::vector<V2F_C4B_T2F>& getVertices() const { return vertices_; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 protected:
  void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

  std::vector<V2F_C4B_T2F> vertices_;
  std::vector<V2F_C4B_T2F> scratch_;
  BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

// Splits a simple polygon into triangles by ear clipping; appends index
// triples into `verts` to `out`. Returns false (appending nothing) for fewer
// than three points or a polygon with no area.
bool triangulatePolygon(const Vec2* verts, int count, std::vector<int>& out);

}  // namespace cf

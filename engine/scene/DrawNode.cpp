#include "engine/scene/DrawNode.h"

namespace cf {

DrawNode* DrawNode::create() {
  return createAutoreleased<DrawNode>();
}
bool DrawNode::init() {
  return Node::init();
}
void DrawNode::drawDot(const Vec2&, float, const Color4F&) {}
void DrawNode::drawSegment(const Vec2&, const Vec2&, float, const Color4F&, bool) {}
void DrawNode::drawPolygon(const Vec2*, int, const Color4F&, float, const Color4F&) {}
void DrawNode::drawTriangle(const Vec2&, const Vec2&, const Vec2&, const Color4F&) {}
void DrawNode::drawLine(const Vec2&, const Vec2&, const Color4F&) {}
void DrawNode::drawPoly(const Vec2*, int, bool, const Color4F&) {}
void DrawNode::drawRect(const Vec2&, const Vec2&, const Color4F&) {}
void DrawNode::drawSolidRect(const Vec2&, const Vec2&, const Color4F&) {}
void DrawNode::clear() {
  vertices_.clear();
}
void DrawNode::draw(Renderer*, const AffineTransform&, uint32_t) {}
void DrawNode::addTriangle(const Vec2&, const Vec2&, const Vec2&, const Color4B&) {}
bool triangulatePolygon(const Vec2*, int, std::vector<int>&) {
  return false;
}

}  // namespace cf

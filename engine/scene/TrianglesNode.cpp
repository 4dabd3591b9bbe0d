#include "engine/scene/TrianglesNode.h"

namespace cf {

TrianglesNode* TrianglesNode::create() {
  return createAutoreleased<TrianglesNode>();
}
TrianglesNode::~TrianglesNode() = default;
bool TrianglesNode::init() {
  return Node::init();
}
void TrianglesNode::setTriangles(std::vector<V2F_C4B_T2F> vertices) {
  vertices_ = std::move(vertices);
}
void TrianglesNode::setTexture(Texture2D* texture, bool) {
  texture_ = texture;
}
void TrianglesNode::draw(Renderer*, const AffineTransform&, uint32_t) {}

}  // namespace cf

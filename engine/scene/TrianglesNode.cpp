/*
 * Keeps a triangle list with its texture and blend function and submits it to the renderer on each
 * draw.
 */
#include "engine/scene/TrianglesNode.h"

#include "engine/render/Texture2D.h"

namespace cf {

TrianglesNode* TrianglesNode::create() {
  return createAutoreleased<TrianglesNode>();
}

TrianglesNode::~TrianglesNode() = default;

bool TrianglesNode::init() {
  if (!Node::init()) return false;
  blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  return true;
}

void TrianglesNode::setTriangles(std::vector<V2F_C4B_T2F> vertices) {
  // Cuts the list to a multiple of three: 7 vertices become 6, and 2 become none.
  vertices.resize(vertices.size() - vertices.size() % 3);
  vertices_ = std::move(vertices);
}

void TrianglesNode::setTexture(Texture2D* texture, bool repeat) {
  texture_ = texture;
  // Changes the texture object itself, so its other users get repeat wrapping too; passing false
  // leaves the current mode alone.
  if (texture_ && repeat) texture_->setRepeat(true);
}

void TrianglesNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || vertices_.empty()) return;
  renderer->addTriangles(texture_.get(), vertices_.data(), vertices_.size(), nullptr, 0, blendFunc_,
                         transform, globalZOrder_);
}

}  // namespace cf

/*
 * Draws an untextured rectangle over the node's content size when a solid background is chosen,
 * and otherwise nothing.
 */
#include "engine/widgets/Layout.h"

#include "engine/render/Renderer.h"

namespace cf {

Layout* Layout::create() {
  return createAutoreleased<Layout>();
}

bool Layout::init() {
  return Node::init();
}

void Layout::setBackGroundColor(const Color3B& color) {
  bgColor_ = color;
  bgType_ = BackGroundColorType::SOLID;
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || bgType_ != BackGroundColorType::SOLID) return;
  const Size& s = getContentSize();
  if (s.width <= 0 || s.height <= 0) return;
  // The product is computed as int, so 255 * 255 does not overflow; opacities of 128 and 128 give
  // 64.
  const auto alpha = static_cast<uint8_t>(bgOpacity_ * getDisplayedOpacity() / 255);
  const Color4B c(bgColor_, alpha);
  const V2F_C4B_T2F quad[4] = {
      {Vec2(0, 0), c, {}},
      {Vec2(s.width, 0), c, {}},
      {Vec2(0, s.height), c, {}},
      {Vec2(s.width, s.height), c, {}},
  };
  // Two triangles sharing the diagonal from bottom right to top left, both wound the same way.
  static const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
  renderer->addTriangles(nullptr, quad, 4, indices, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                         transform, getGlobalZOrder());
}

}  // namespace cf

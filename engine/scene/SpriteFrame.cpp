#include "engine/scene/SpriteFrame.h"

namespace cf {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D*) {
  return nullptr;
}
SpriteFrame* SpriteFrame::createWithTexture(Texture2D*, const Rect&) {
  return nullptr;
}
SpriteFrame* SpriteFrame::createWithTexture(Texture2D*, const Rect&, bool, const Vec2&,
                                            const Size&) {
  return nullptr;
}
SpriteFrame::SpriteFrame() = default;
SpriteFrame::~SpriteFrame() = default;
bool SpriteFrame::initWithTexture(Texture2D*, const Rect&, bool, const Vec2&, const Size&) {
  return false;
}
SpriteFrame* SpriteFrame::clone() const {
  return nullptr;
}
void SpriteFrame::setTexture(Texture2D*) {}
Rect SpriteFrame::getRect() const {
  return rectInPixels_;
}
Vec2 SpriteFrame::getOffset() const {
  return offsetInPixels_;
}
Size SpriteFrame::getOriginalSize() const {
  return originalSizeInPixels_;
}

}  // namespace cf

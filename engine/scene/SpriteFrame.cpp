/*
 * Holds a texture region with its rotation and trimming data, stored in pixels and converted to
 * points on request. The static creators all end in initWithTexture, and the getters in points
 * divide by the director's scale factor at the time of the call, so a later change of that factor
 * shows without rebuilding frames.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"

namespace cf {

namespace {
// Used as a divisor below, so zero or a negative factor is replaced by 1.
float contentScale() {
  float s = Director::getInstance()->getContentScaleFactor();
  return s > 0 ? s : 1.f;
}
}  // namespace

// Takes the texture's size in pixels, not points, to match the unit frames are stored in.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  Size px = texture->getContentSizeInPixels();
  return createWithTexture(texture, Rect(0, 0, px.width, px.height));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels) {
  return createWithTexture(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels,
                                            bool rotated, const Vec2& offsetInPixels,
                                            const Size& originalSizeInPixels) {
  RefPtr<SpriteFrame> f = RefPtr<SpriteFrame>::adopt(new SpriteFrame());
  if (!f->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels))
    return nullptr;
  return f.autorelease();
}

SpriteFrame::SpriteFrame() = default;

SpriteFrame::~SpriteFrame() = default;

// A null texture fails before any field is written.
bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                  const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
  if (!texture) return false;
  setTexture(texture);
  rectInPixels_ = rectInPixels;
  rotated_ = rotated;
  offsetInPixels_ = offsetInPixels;
  originalSizeInPixels_ = originalSizeInPixels;
  return true;
}

// The copy shares the texture; null if this frame has none.
SpriteFrame* SpriteFrame::clone() const {
  return createWithTexture(texture_.get(), rectInPixels_, rotated_, offsetInPixels_,
                           originalSizeInPixels_);
}

void SpriteFrame::setTexture(Texture2D* texture) {
  texture_ = texture;
}

// At scale 2, a 64 pixel wide rect is reported as 32 points.
Rect SpriteFrame::getRect() const {
  float s = contentScale();
  return Rect(rectInPixels_.origin / s, rectInPixels_.size / s);
}

Vec2 SpriteFrame::getOffset() const {
  return offsetInPixels_ / contentScale();
}

Size SpriteFrame::getOriginalSize() const {
  return originalSizeInPixels_ / contentScale();
}

}  // namespace cf

#pragma once
// One picture inside a texture: a rect of the texture's pixels, possibly
// stored turned by 90° and trimmed of transparent borders. Sizes come in
// pixels and in points (pixels divided by the content scale factor).

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  // The whole texture, or a rect of it in pixels.
  static SpriteFrame* createWithTexture(Texture2D* texture);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels);
  // `rectInPixels` has the picture's upright size; when `rotated`, the
  // picture is stored turned 90° clockwise, so in the texture it covers
  // (x, y, height, width). `offsetInPixels` is the centre of the trimmed
  // rect minus the centre of the untrimmed picture (y up), and
  // `originalSizeInPixels` the untrimmed size.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                        const Vec2& offsetInPixels,
                                        const Size& originalSizeInPixels);
  SpriteFrame();
  ~SpriteFrame() override;
  bool initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                       const Vec2& offsetInPixels, const Size& originalSizeInPixels);
  SpriteFrame* clone() const;  // autoreleased

  Texture2D* getTexture() const { return texture_.get(); }
  void setTexture(Texture2D* texture);

  const Rect& getRectInPixels() const { return rectInPixels_; }
  Rect getRect() const;  // points
  bool isRotated() const { return rotated_; }
  const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
  Vec2 getOffset() const;  // points
  const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
  Size getOriginalSize() const;  // points
  // The size a sprite showing the frame takes: the untrimmed size in points.
  Size getContentSize() const { return getOriginalSize(); }

 private:
  RefPtr<Texture2D> texture_;
  Rect rectInPixels_;
  bool rotated_ = false;
  Vec2 offsetInPixels_;
  Size originalSizeInPixels_;
};

}  // namespace cf

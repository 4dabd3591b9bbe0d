#pragma once
// A textured quad: a whole image, a rect of it, or a sheet frame. The quad's
// corners carry the node's displayed colour and opacity. Anchor (0.5, 0.5);
// the content size is the picture's untrimmed size in points.
//
// Drawn through Renderer::addQuad: a sprite that stands upright and
// unflipped on the screen, from a rect on whole texels, is one copy (fast,
// and safe at any size on the software renderer); a turned, flipped or
// skewed one is two triangles. Sprites whose displayed opacity is 0 draw
// nothing under the usual blend functions.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rectInPoints);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPoints,
                                   bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  ~Sprite() override;

  bool init() override;
  // Each returns false (and the sprite shows nothing) when the image or
  // frame is not available.
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rectInPoints);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rectInPoints);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  // --- picture
  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  // The shown rect of the texture, in points; the content size becomes its
  // size.
  virtual void setTextureRect(const Rect& rectInPoints);
  // `untrimmedSize` in points becomes the content size.
  virtual void setTextureRect(const Rect& rectInPoints, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }
  virtual void setSpriteFrame(SpriteFrame* frame);
  // A frame of the sprite-frame cache; an unknown name changes nothing.
  virtual void setSpriteFrame(const std::string& frameName);
  // The frame shown (made from the texture and rect when the sprite was not
  // made from a frame). Null for a sprite without texture.
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(SpriteFrame* frame) const;

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }

  // The four corners in node space (bottom-left, bottom-right, top-left,
  // top-right), with the colours and texture coordinates drawn.
  const V2F_C4B_T2F* getQuad() const { return quad_; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;

 protected:
  void updateQuadGeometry();
  void updateQuadColor();
  void updateQuadTexCoords();

  RefPtr<Texture2D> texture_;
  mutable RefPtr<SpriteFrame> frame_;  // made on demand
  Rect rect_;                          // points
  bool rectRotated_ = false;
  Vec2 unflippedOffset_;  // points, centre offset of the trimmed rect
  bool flippedX_ = false, flippedY_ = false;
  BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  V2F_C4B_T2F quad_[4];
};

}  // namespace cf

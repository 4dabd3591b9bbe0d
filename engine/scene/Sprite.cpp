/*
 * Keeps a four-corner textured quad ready to draw while texture, rect, flips and tint change.
 * Creation runs through the init methods, which meet in the three-argument initWithTexture; for a
 * sheet frame setSpriteFrame then adds the trimming data. Positions, texture coordinates and
 * colours have one update helper each, and a setter calls those whose inputs it changed. Rects,
 * offsets and sizes are held in points and multiplied by the content scale only when texture
 * coordinates or a SpriteFrame are made.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace cf {

namespace {

// A factor of zero or less counts as 1, so a rect never collapses or turns inside out when scaled
// to pixels.
float contentScale() {
  float s = Director::getInstance()->getContentScaleFactor();
  return s > 0 ? s : 1.f;
}

// Shared by the factories that take arguments: `init` runs on a sprite owned by the RefPtr, so a
// failed init releases it on return, and a successful one goes out autoreleased.
template <class Init>
Sprite* makeSprite(Init&& init) {
  RefPtr<Sprite> s = RefPtr<Sprite>::adopt(new Sprite());
  if (!std::forward<Init>(init)(s.get())) return nullptr;
  return s.autorelease();
}

}  // namespace

Sprite* Sprite::create() {
  return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
  return makeSprite([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rectInPoints) {
  return makeSprite([&](Sprite* s) { return s->initWithFile(file, rectInPoints); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated) {
  return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rectInPoints, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

// Gives a valid but empty sprite. It calls the three-argument overload because the one-argument
// form refuses a null texture.
bool Sprite::init() {
  return initWithTexture(nullptr, Rect(), false);
}

// An empty name never reaches the texture cache. When no image comes back the method fails before
// any sprite state is touched.
bool Sprite::initWithFile(const std::string& file) {
  Texture2D* tex = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
  return tex && initWithTexture(tex);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rectInPoints) {
  Texture2D* tex = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
  return tex && initWithTexture(tex, rectInPoints, false);
}

// Null is refused here because the default rect is read from the texture itself.
bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) return false;
  return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPoints) {
  return initWithTexture(texture, rectInPoints, false);
}

// The common end of every init path. A null texture is accepted and leaves a sprite that draws
// nothing.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // Flips and offset are reset before setTextureRect, which builds the quad from them; a sprite
  // initialised again would otherwise keep its old mirroring.
  flippedX_ = flippedY_ = false;
  unflippedOffset_ = Vec2();
  blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  // The rect first: a new texture then maps it once, where the other order
  // maps the old rect too.
  setTextureRect(rectInPoints, rotated, rectInPoints.size);
  setTexture(texture);
  return true;
}

// initWithTexture clears offset and frame_ and sizes the node to the trimmed rect, so
// setSpriteFrame has to follow it to bring in the offset and the untrimmed size.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !frame->getTexture()) return false;
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Rect and content size stay as they are; the same rect is only mapped onto the new texture's
// dimensions.
void Sprite::setTexture(Texture2D* texture) {
  if (texture == texture_) return;
  texture_ = texture;
  updateQuadTexCoords();
}

// A plain rect has no trimming. The offset is cleared first because the overload called next
// builds the geometry from it and does not reset it.
void Sprite::setTextureRect(const Rect& rectInPoints) {
  unflippedOffset_ = Vec2();
  setTextureRect(rectInPoints, false, rectInPoints.size);
}

void Sprite::setTextureRect(const Rect& rectInPoints, bool rotated, const Size& untrimmedSize) {
  frame_ = nullptr;  // no longer the frame shown
  rect_ = rectInPoints;
  rectRotated_ = rotated;
  setContentSize(untrimmedSize);
  updateQuadGeometry();
  updateQuadTexCoords();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  RefPtr<SpriteFrame> keep(frame);  // it may be the frame being replaced
  setTexture(frame->getTexture());
  // Must precede setTextureRect, which reads the offset while placing the corners.
  unflippedOffset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  // Stored last, since setTextureRect has just cleared frame_.
  frame_ = std::move(keep);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Builds the frame on first request and keeps it until setTextureRect drops it. SpriteFrame stores
// pixels, so the values in points are scaled up: at scale 2 a 30x40 rect at (10, 20) becomes 60x80
// at (20, 40).
SpriteFrame* Sprite::getSpriteFrame() const {
  if (!frame_ && texture_) {
    float s = contentScale();
    frame_ = SpriteFrame::createWithTexture(texture_.get(), Rect(rect_.origin * s, rect_.size * s),
                                            rectRotated_, unflippedOffset_ * s, contentSize_ * s);
  }
  return frame_.get();
}

// Compares texture and rect, not identity: another frame object for the same region also counts as
// displayed. Rotation, offset and untrimmed size play no part.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// Swapping texture coordinates mirrors the picture inside its quad; the geometry is rebuilt as
// well because a trimmed frame's quad may sit off centre.
void Sprite::setFlippedX(bool flipped) {
  if (flippedX_ == flipped) return;
  flippedX_ = flipped;
  updateQuadGeometry();
  updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
  if (flippedY_ == flipped) return;
  flippedY_ = flipped;
  updateQuadGeometry();
  updateQuadTexCoords();
}

void Sprite::updateQuadGeometry() {
  // The trimmed rect sits inside the untrimmed content, shifted by the
  // frame's offset; a flip mirrors that shift too.
  Vec2 offset(flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x,
              flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y);
  // Centres the rect in the content, then shifts it. With content 100x80, rect 60x40 and offset
  // (5, -3) the quad spans x 25 to 85 and y 17 to 57; flipped in x it spans 15 to 75.
  float x1 = offset.x + (contentSize_.width - rect_.size.width) * 0.5f;
  float y1 = offset.y + (contentSize_.height - rect_.size.height) * 0.5f;
  float x2 = x1 + rect_.size.width;
  float y2 = y1 + rect_.size.height;
  quad_[0].vertices = {x1, y1};
  quad_[1].vertices = {x2, y1};
  quad_[2].vertices = {x1, y2};
  quad_[3].vertices = {x2, y2};
}

void Sprite::updateQuadTexCoords() {
  if (!texture_) return;
  float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
  // Guards the divisions below; the previous coordinates stay in place.
  if (w <= 0 || h <= 0) return;
  float s = contentScale();
  Rect px(rect_.origin * s, rect_.size * s);
  // Texture v grows downward, node y upward: the top corners take the rect's
  // top edge.
  Tex2F bl, br, tl, tr;
  if (!rectRotated_) {
    // In a 512x512 texture a 256x128 pixel rect at (128, 64) gives l 0.25, r 0.75, t 0.125 and b
    // 0.375.
    float l = px.origin.x / w, r = (px.origin.x + px.size.width) / w;
    float t = px.origin.y / h, b = (px.origin.y + px.size.height) / h;
    bl = {l, b};
    br = {r, b};
    tl = {l, t};
    tr = {r, t};
  } else {
    // Stored turned 90° clockwise: the picture's left edge runs along the
    // stored region's top edge.
    float l = px.origin.x / w, r = (px.origin.x + px.size.height) / w;
    // Width and height trade places because px keeps the upright size: a 60x40 picture at (100,
    // 200) covers x 100 to 140 and y 200 to 260. Its top edge lies along the stored right side, so
    // tl and tr both take r.
    float t = px.origin.y / h, b = (px.origin.y + px.size.width) / h;
    bl = {l, t};
    br = {l, b};
    tl = {r, t};
    tr = {r, b};
  }
  // The flips swap the picture's own corners after rotation is resolved, so turned and unturned
  // frames share this code.
  if (flippedX_) {
    std::swap(bl, br);
    std::swap(tl, tr);
  }
  if (flippedY_) {
    std::swap(bl, tl);
    std::swap(br, tr);
  }
  quad_[0].texCoords = bl;
  quad_[1].texCoords = br;
  quad_[2].texCoords = tl;
  quad_[3].texCoords = tr;
}

void Sprite::updateQuadColor() {
  Color4B c(displayedColor_, displayedOpacity_);
  for (auto& v : quad_) v.colors = c;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  // Copied again at each draw, so the quad carries the node's current displayed colour and opacity
  // whichever way they were changed.
  updateQuadColor();
  renderer->addQuad(texture_.get(), quad_, blendFunc_, transform, globalZOrder_);
}

// In this and the next three overrides Node goes first, because updateQuadColor copies the
// displayed values held there.
void Sprite::setColor(const Color3B& color) {
  Node::setColor(color);
  updateQuadColor();
}

void Sprite::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  updateQuadColor();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateQuadColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  updateQuadColor();
}

}  // namespace cf

#include "engine/scene/Sprite.h"

namespace cf {

Sprite* Sprite::create() {
  return createAutoreleased<Sprite>();
}
Sprite* Sprite::create(const std::string&) {
  return nullptr;
}
Sprite* Sprite::create(const std::string&, const Rect&) {
  return nullptr;
}
Sprite* Sprite::createWithTexture(Texture2D*) {
  return nullptr;
}
Sprite* Sprite::createWithTexture(Texture2D*, const Rect&, bool) {
  return nullptr;
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame*) {
  return nullptr;
}
Sprite* Sprite::createWithSpriteFrameName(const std::string&) {
  return nullptr;
}
Sprite::Sprite() = default;
Sprite::~Sprite() = default;
bool Sprite::init() {
  return Node::init();
}
bool Sprite::initWithFile(const std::string&) {
  return false;
}
bool Sprite::initWithFile(const std::string&, const Rect&) {
  return false;
}
bool Sprite::initWithTexture(Texture2D*) {
  return false;
}
bool Sprite::initWithTexture(Texture2D*, const Rect&) {
  return false;
}
bool Sprite::initWithTexture(Texture2D*, const Rect&, bool) {
  return false;
}
bool Sprite::initWithSpriteFrame(SpriteFrame*) {
  return false;
}
bool Sprite::initWithSpriteFrameName(const std::string&) {
  return false;
}
void Sprite::setTexture(Texture2D*) {}
void Sprite::setTextureRect(const Rect&) {}
void Sprite::setTextureRect(const Rect&, bool, const Size&) {}
void Sprite::setSpriteFrame(SpriteFrame*) {}
void Sprite::setSpriteFrame(const std::string&) {}
SpriteFrame* Sprite::getSpriteFrame() const {
  return nullptr;
}
bool Sprite::isFrameDisplayed(SpriteFrame*) const {
  return false;
}
void Sprite::setFlippedX(bool f) {
  flippedX_ = f;
}
void Sprite::setFlippedY(bool f) {
  flippedY_ = f;
}
void Sprite::draw(Renderer*, const AffineTransform&, uint32_t) {}
void Sprite::setColor(const Color3B& color) {
  Node::setColor(color);
}
void Sprite::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
}
void Sprite::updateDisplayedOpacity(uint8_t o) {
  Node::updateDisplayedOpacity(o);
}
void Sprite::updateDisplayedColor(const Color3B& c) {
  Node::updateDisplayedColor(c);
}
void Sprite::updateQuadGeometry() {}
void Sprite::updateQuadColor() {}
void Sprite::updateQuadTexCoords() {}

}  // namespace cf

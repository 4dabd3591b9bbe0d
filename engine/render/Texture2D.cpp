#include "engine/render/Texture2D.h"

namespace cf {

Texture2D* Texture2D::createWithSurface(SDL_Surface*, SDL_Renderer*) {
  return nullptr;
}
Texture2D::Texture2D() = default;
Texture2D::~Texture2D() = default;
bool Texture2D::initWithSurface(SDL_Surface*, SDL_Renderer*) {
  return false;
}
Size Texture2D::getContentSize() const {
  return getContentSizeInPixels();
}
void Texture2D::setTexParameters(const TexParams& params) {
  params_ = params;
}
void Texture2D::setRepeat(bool) {}
void Texture2D::setAntiAliasTexParameters() {}
void Texture2D::setAliasTexParameters() {}
SDL_Texture* Texture2D::getSDLTexture(SDL_Renderer*) {
  return nullptr;
}
void Texture2D::rendererWillBeDestroyed(SDL_Renderer*) {}
void Texture2D::applyScaleMode() {}

}  // namespace cf

#include "engine/render/TextureCache.h"

#include "engine/render/Texture2D.h"

namespace cf {

TextureCache* TextureCache::getInstance() {
  static TextureCache* instance = new TextureCache();
  return instance;
}
SDL_Renderer* TextureCache::getSDLRenderer() const {
  return sdlRenderer_;
}
Texture2D* TextureCache::addImage(const std::string&) {
  return nullptr;
}
Texture2D* TextureCache::addImage(SDL_Surface*, const std::string&) {
  return nullptr;
}
Texture2D* TextureCache::getTextureForKey(const std::string&) const {
  return nullptr;
}
void TextureCache::removeTexture(Texture2D*) {}
void TextureCache::removeTextureForKey(const std::string&) {}
void TextureCache::removeAllTextures() {
  textures_.clear();
}
std::string TextureCache::keyFor(const std::string& path) const {
  return path;
}

}  // namespace cf

// The sheet reader on any bytes, over a small texture: whatever it
// registers can be looked up and let go.

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

cf::Texture2D* sheetTexture() {
  static cf::RefPtr<cf::Texture2D> texture = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    cf::RefPtr<cf::Texture2D> t = cf::Texture2D::createWithSurface(s);
    SDL_FreeSurface(s);
    return t;
  }();
  return texture.get();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cf::fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFileContent(text, sheetTexture());
  cache->removeSpriteFrames();
  AutoreleasePool::getInstance()->clear();
  return 0;
}

/*
 * Keeps an image as an ARGB8888 surface and derives an SDL texture from it on demand. The surface
 * is the lasting copy. The SDL texture belongs to one renderer and is rebuilt from the surface
 * when another renderer asks for it. Every object also sits in a linked list headed by liveHead,
 * which lets rendererWillBeDestroyed reach the textures of a dying renderer.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Director.h"

namespace cf {

namespace {
Texture2D* liveHead = nullptr;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, SDL_Renderer* sdlRenderer) {
  return createAutoreleased<Texture2D>(surface, sdlRenderer);
}

Texture2D::Texture2D() {
  nextLive_ = liveHead;
  if (liveHead) liveHead->prevLive_ = this;
  liveHead = this;
}

// A non-null texture_ needs its renderer still alive here; rendererWillBeDestroyed clears the
// pointer for renderers that go first.
Texture2D::~Texture2D() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
  if (prevLive_) prevLive_->nextLive_ = nextLive_;
  if (nextLive_) nextLive_->prevLive_ = prevLive_;
  if (liveHead == this) liveHead = nextLive_;
}

bool Texture2D::init(SDL_Surface* surface, SDL_Renderer* sdlRenderer) {
  return initWithSurface(surface, sdlRenderer);
}

bool Texture2D::initWithSurface(SDL_Surface* surface, SDL_Renderer* sdlRenderer) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;
  // Converting before anything is released means a failure leaves the old image intact. The fixed
  // format lets getSDLTexture copy pixels as 32-bit values.
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) return false;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureRenderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = copy;
  width_ = copy->w;
  height_ = copy->h;
  // The result is not checked: without an SDL texture the image still counts as loaded, and a
  // later getSDLTexture tries again.
  if (sdlRenderer) getSDLTexture(sdlRenderer);
  return true;
}

Size Texture2D::getContentSize() const {
  float scale = Director::getInstance()->getContentScaleFactor();
  // Written as a negation so that NaN falls back to 1 as well as zero and negative scales.
  if (!(scale > 0)) scale = 1;
  return Size(float(width_) / scale, float(height_) / scale);
}

void Texture2D::setTexParameters(const TexParams& params) {
  params_ = params;
  applyScaleMode();
}

void Texture2D::setRepeat(bool repeat) {
  params_.wrapS = params_.wrapT = repeat ? texparam::REPEAT : texparam::CLAMP_TO_EDGE;
}

void Texture2D::setAntiAliasTexParameters() {
  params_.minFilter = params_.magFilter = texparam::LINEAR;
  applyScaleMode();
}

void Texture2D::setAliasTexParameters() {
  params_.minFilter = params_.magFilter = texparam::NEAREST;
  applyScaleMode();
}

// Only magFilter counts, and anything but NEAREST gives linear. With no SDL texture yet the
// setting waits in params_ until getSDLTexture calls this again.
void Texture2D::applyScaleMode() {
  if (!texture_) return;
  SDL_SetTextureScaleMode(texture_, params_.magFilter == texparam::NEAREST ? SDL_ScaleModeNearest
                                                                           : SDL_ScaleModeLinear);
}

SDL_Texture* Texture2D::getSDLTexture(SDL_Renderer* sdlRenderer) {
  if (!sdlRenderer || !surface_) return nullptr;
  if (texture_ && textureRenderer_ == sdlRenderer) return texture_;
  // A texture of another, still living renderer.
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_Surface* padded =
      SDL_CreateRGBSurfaceWithFormat(0, width_ + 1, height_ + 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!padded) return nullptr;
  for (int y = 0; y <= height_; ++y) {
    // The row index stops at the last image row, so the extra row repeats it: a 2 × 2 image
    // becomes 3 × 3, its row 2 read from row 1. Pitch is in bytes, hence the byte pointers.
    const auto* src = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface_->pixels) + std::min(y, height_ - 1) * surface_->pitch);
    auto* dst =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(padded->pixels) + y * padded->pitch);
    for (int x = 0; x < width_; ++x) dst[x] = src[x];
    dst[width_] = src[width_ - 1];
  }
  texture_ = SDL_CreateTextureFromSurface(sdlRenderer, padded);
  SDL_FreeSurface(padded);
  textureRenderer_ = texture_ ? sdlRenderer : nullptr;
  if (texture_) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    applyScaleMode();
  }
  return texture_;
}

void Texture2D::rendererWillBeDestroyed(SDL_Renderer* sdlRenderer) {
  for (Texture2D* t = liveHead; t; t = t->nextLive_) {
    if (t->textureRenderer_ == sdlRenderer) {
      t->texture_ = nullptr;
      // A later renderer may get the same address, so no trace of the old one may stay. The
      // surface remains for making the texture again.
      t->textureRenderer_ = nullptr;
    }
  }
}

}  // namespace cf

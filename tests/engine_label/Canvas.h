#pragma once
// A software renderer drawing into a memory surface, with world points equal
// to pixels (y up), for reading back what a node draws.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace cf::test {

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<Renderer>(sdl_);
    renderer_->setViewTransform({1, 0, 0, -1, 0, float(h)});
  }
  ~Canvas() {
    renderer_.reset();
    Texture2D::rendererWillBeDestroyed(sdl_);
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Renderer& renderer() { return *renderer_; }

  // Clears to `background`, then draws `node` and its children.
  void draw(Node* node, const Color4F& background = {0, 0, 0, 1}) {
    renderer_->clear(background);
    node->visit(renderer_.get(), AffineTransform::IDENTITY(), 0);
    renderer_->render();
  }

  // ARGB at world point (x, y): pixel column x, row h - 1 - y.
  uint32_t at(int x, int y) const {
    const int row = h_ - 1 - y;
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(p)[x];
  }
  static uint8_t red(uint32_t c) { return uint8_t(c >> 16); }
  static uint8_t green(uint32_t c) { return uint8_t(c >> 8); }
  static uint8_t blue(uint32_t c) { return uint8_t(c); }

  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// A solid-colour texture of w × h pixels.
inline Texture2D* solidTexture(int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  Texture2D* t = Texture2D::createWithSurface(s);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace cf::test

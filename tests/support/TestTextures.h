#pragma once
// Images and textures a test makes from a pixel rule, and the colours the
// drawing tests compare against (ARGB).

#include <SDL.h>

#include <cstdint>

#include "engine/render/Texture2D.h"

namespace cf::test {

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff,
                   kBlack = 0xff000000;

// A w x h image whose pixels come from `pixel(x, y)` (y down, ARGB).
template <class F>
SDL_Surface* makeSurface(int w, int h, F pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = pixel(x, y);
  return s;
}

template <class F>
Texture2D* makeTexture(int w, int h, F pixel) {
  SDL_Surface* s = makeSurface(w, h, pixel);
  Texture2D* t = Texture2D::createWithSurface(s);
  SDL_FreeSurface(s);
  return t;
}

// A solid-colour texture of w x h pixels.
inline Texture2D* solidTexture(int w, int h, uint32_t argb) {
  return makeTexture(w, h, [argb](int, int) { return argb; });
}

// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right
// white (as the image is stored, y down).
inline uint32_t quadrantPixel(int x, int y, int w, int h) {
  const bool right = x >= w / 2, bottom = y >= h / 2;
  return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

}  // namespace cf::test

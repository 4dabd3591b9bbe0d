#pragma once
// Pixels read back from ARGB8888 surfaces: the headless director's frame, a
// canvas, a picture loaded from a file.

#include <SDL.h>

#include <cstdint>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace cf::test {

// ARGB of the pixel at column x, row y counted from the top.
inline uint32_t surfacePixel(const SDL_Surface* s, int x, int yFromTop) {
  return static_cast<const uint32_t*>(s->pixels)[yFromTop * (s->pitch / 4) + x];
}

// The headless frame the director last drew.
inline const SDL_Surface* frameSurface() {
  return Director::getInstance()->getOpenGLView()->getSDLSurface();
}

inline uint32_t framePixel(int x, int yFromTop) {
  return surfacePixel(frameSurface(), x, yFromTop);
}

inline uint32_t frameCentrePixel() {
  const SDL_Surface* s = frameSurface();
  return surfacePixel(s, s->w / 2, s->h / 2);
}

}  // namespace cf::test

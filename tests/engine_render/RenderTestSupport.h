#pragma once
// An offscreen ARGB8888 canvas with SDL's software renderer, one point per
// pixel, origin at the bottom-left; helpers that read its pixels and keep
// the picture of a failed check next to the test binary.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace cf::test {

struct Canvas {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  Renderer* renderer = nullptr;
  int width, height;

  Canvas(int w, int h) : width(w), height(h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = new Renderer(sdl);
    // World points → pixels: y up becomes y down.
    renderer->setViewTransform(AffineTransform{1, 0, 0, -1, 0, float(h)});
    renderer->clear(Color4F(0, 0, 0, 1));
  }
  ~Canvas() {
    delete renderer;
    Texture2D::rendererWillBeDestroyed(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // ARGB of the pixel whose centre is at world point (x + 0.5, y + 0.5).
  uint32_t at(int x, int y) const {
    int row = height - 1 - y;
    return static_cast<const uint32_t*>(surface->pixels)[row * (surface->pitch / 4) + x];
  }
  void savePng(const std::string& name) const {
    std::string path = std::string(CF_TEST_BINARY_DIR) + "/" + name + ".png";
    IMG_SavePNG(surface, path.c_str());
    std::printf("actual picture saved as %s\n", path.c_str());
  }
};

inline bool nearColor(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = int((a >> shift) & 0xff), cb = int((b >> shift) & 0xff);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

struct PixelExpectation {
  int x, y;
  uint32_t argb;
};

// Checks every expectation; on any mismatch saves the canvas under the
// current test's name.
inline void expectPixels(const Canvas& canvas, const std::vector<PixelExpectation>& expected,
                         int tolerance = 2) {
  bool allGood = true;
  for (const auto& e : expected) {
    uint32_t got = canvas.at(e.x, e.y);
    if (!nearColor(got, e.argb, tolerance)) {
      allGood = false;
      ADD_FAILURE() << "pixel (" << e.x << "," << e.y << ") is 0x" << std::hex << got
                    << ", expected 0x" << e.argb << std::dec;
    }
  }
  if (!allGood) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    canvas.savePng(name);
  }
}

// A w × h image whose pixels come from `pixel(x, y)` (y down, ARGB).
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

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff,
                   kBlack = 0xff000000;

// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right
// white (as the image is stored, y down).
inline uint32_t quadrantPixel(int x, int y, int w, int h) {
  bool right = x >= w / 2, bottom = y >= h / 2;
  return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

}  // namespace cf::test

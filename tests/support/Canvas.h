#pragma once
// An offscreen ARGB8888 canvas drawn by SDL's software renderer, one world
// point per pixel with the origin at the bottom left, and the checks that
// read its pixels back (the picture of a failed check is kept next to the
// test programs).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf::test {

class Canvas {
 public:
  // Cleared to opaque black.
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Renderer* renderer() const { return renderer_.get(); }
  // Clears to `background`, then draws `node` and its children.
  void draw(Node* node, const Color4F& background = {0, 0, 0, 1});

  // ARGB of the pixel whose centre is at world point (x + 0.5, y + 0.5).
  uint32_t at(int x, int y) const;
  static uint8_t red(uint32_t c) { return uint8_t(c >> 16); }
  static uint8_t green(uint32_t c) { return uint8_t(c >> 8); }
  static uint8_t blue(uint32_t c) { return uint8_t(c); }
  int width() const { return w_; }
  int height() const { return h_; }

  // Saves the picture as CF_TEST_BINARY_DIR/NAME.png and says so.
  void savePng(const std::string& name) const;

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// Each channel within `tolerance`.
bool nearColor(uint32_t a, uint32_t b, int tolerance);

struct PixelExpectation {
  int x, y;
  uint32_t argb;
};

// Checks every expectation; on any mismatch saves the canvas under the
// current test's name.
void expectPixels(const Canvas& canvas, const std::vector<PixelExpectation>& expected,
                  int tolerance = 2);

}  // namespace cf::test

/*
 * Draws a node tree into a memory surface with SDL's software renderer and lets tests compare
 * single pixels, without a window. Callers count y upwards from the bottom: the view transform
 * flips it for drawing and at() flips it back for reading.
 */
#include "tests/support/Canvas.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/Texture2D.h"

namespace cf::test {

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  renderer_ = std::make_unique<Renderer>(sdl_);
  // World points to pixels: y up becomes y down.
  renderer_->setViewTransform(AffineTransform{1, 0, 0, -1, 0, float(h)});
  renderer_->clear(Color4F(0, 0, 0, 1));
}

Canvas::~Canvas() {
  // Teardown order matters: the wrapper and the textures go while the SDL renderer still exists,
  // and the surface it draws into goes last.
  renderer_.reset();
  Texture2D::rendererWillBeDestroyed(sdl_);
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
}

void Canvas::draw(Node* node, const Color4F& background) {
  renderer_->clear(background);
  node->visit(renderer_.get(), AffineTransform::IDENTITY(), 0);
  renderer_->render();
}

uint32_t Canvas::at(int x, int y) const {
  // Surface rows run from the top: with a height of 100, y 0 is row 99. Both coordinates must lie
  // inside the canvas.
  const int row = h_ - 1 - y;
  // The pitch is in bytes and may include padding, so the row length comes from it and not from
  // the width.
  return static_cast<const uint32_t*>(surface_->pixels)[row * (surface_->pitch / 4) + x];
}

void Canvas::savePng(const std::string& name) const {
  const std::string path = std::string(CF_TEST_BINARY_DIR) + "/" + name + ".png";
  IMG_SavePNG(surface_, path.c_str());
  std::printf("actual picture saved as %s\n", path.c_str());
}

bool nearColor(uint32_t a, uint32_t b, int tolerance) {
  // Each of the four channels, alpha included, must be within the tolerance by itself.
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = int((a >> shift) & 0xff), cb = int((b >> shift) & 0xff);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

void expectPixels(const Canvas& canvas, const std::vector<PixelExpectation>& expected,
                  int tolerance) {
  // A wrong pixel does not end the loop, so all mismatches are reported and the picture is saved
  // once.
  bool allGood = true;
  for (const auto& e : expected) {
    const uint32_t got = canvas.at(e.x, e.y);
    if (!nearColor(got, e.argb, tolerance)) {
      allGood = false;
      ADD_FAILURE() << "pixel (" << e.x << "," << e.y << ") is 0x" << std::hex << got
                    << ", expected 0x" << e.argb << std::dec;
    }
  }
  if (allGood) return;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  canvas.savePng(name);
}

}  // namespace cf::test

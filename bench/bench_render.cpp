// Sprites on a 1136 × 640 software target.
// - 2,000 turned sprites of one texture: the cost of the scene graph and the
//   renderer (visit, quads, transform, sort, batch) next to a single
//   SDL_RenderGeometry call of the same, already transformed vertices.
// - Upright images, which the renderer draws as copies: through Sprite and
//   Renderer next to bare SDL_RenderCopyF calls of the same images, both in
//   every iteration; the counter "ratio" is renderer time / bare time.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640, kSprites = 2000;

// The software target both fields draw on, with the engine's renderer over
// it (one pixel per point, origin at the bottom-left).
struct SoftwareTarget {
  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  cf::Renderer* renderer = nullptr;

  SoftwareTarget() {
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(target);
    renderer = new cf::Renderer(sdl);
    renderer->setViewTransform(cf::AffineTransform{1, 0, 0, -1, 0, float(kHeight)});
  }
  ~SoftwareTarget() {
    delete renderer;
    cf::Texture2D::rendererWillBeDestroyed(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

// The same pseudo-random layout on every run.
struct Scatter {
  uint32_t seed;
  int next(int range) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % uint32_t(range));
  }
};

struct SpriteField : SoftwareTarget {
  cf::RefPtr<cf::Node> root;

  SpriteField() {
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 32 * 32; ++i)
      static_cast<uint32_t*>(img->pixels)[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    cf::RefPtr<cf::Texture2D> tex = cf::Texture2D::createWithSurface(img);
    SDL_FreeSurface(img);
    root = cf::Node::create();
    Scatter scatter{12345};
    for (int i = 0; i < kSprites; ++i) {
      cf::Sprite* s = cf::Sprite::createWithTexture(tex.get());
      s->setPosition(float(scatter.next(kWidth)), float(scatter.next(kHeight)));
      s->setRotation(float(scatter.next(360)));
      root->addChild(s);
    }
  }
  ~SpriteField() { root.reset(); }
};

void BM_SpritesThroughSceneAndRenderer(benchmark::State& state) {
  SpriteField field;
  for (auto _ : state) {
    field.root->visit(field.renderer, cf::AffineTransform::IDENTITY(), 0);
    field.renderer->render();
  }
  state.counters["draw_calls"] = field.renderer->getDrawCalls();
  state.counters["triangles"] = field.renderer->getDrawnTriangles();
}
BENCHMARK(BM_SpritesThroughSceneAndRenderer)->Unit(benchmark::kMillisecond);

void BM_OneRenderGeometryCall(benchmark::State& state) {
  SpriteField field;
  // The same quads, transformed once up front.
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  const cf::AffineTransform view{1, 0, 0, -1, 0, float(kHeight)};
  cf::Sprite* first = static_cast<cf::Sprite*>(field.root->getChildren().front());
  SDL_Texture* tex = first->getTexture()->getSDLTexture(field.sdl);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  for (cf::Node* n : field.root->getChildren()) {
    auto* s = static_cast<cf::Sprite*>(n);
    cf::AffineTransform m = view * s->getNodeToParentTransform();
    int base = int(verts.size());
    for (int k = 0; k < 4; ++k) {
      const cf::V2F_C4B_T2F& q = s->getQuad()[k];
      cf::Vec2 p = m.apply(q.vertices);
      verts.push_back(SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, {q.texCoords.u, q.texCoords.v}});
    }
    for (int k : {0, 1, 2, 3, 2, 1}) indices.push_back(base + k);
  }
  for (auto _ : state) {
    SDL_RenderGeometry(field.sdl, tex, verts.data(), int(verts.size()), indices.data(),
                       int(indices.size()));
    SDL_RenderFlush(field.sdl);
  }
}
BENCHMARK(BM_OneRenderGeometryCall)->Unit(benchmark::kMillisecond);

// 300 upright images of 96 × 64 in four textures, half of them tinted or
// translucent, spread over the target (texel for pixel, as the game's
// pictures mostly are).
struct ImageField : SoftwareTarget {
  static constexpr int kImages = 300, kTextures = 4, kW = 96, kH = 64;
  cf::RefPtr<cf::Node> root;
  std::vector<cf::RefPtr<cf::Texture2D>> textures;
  struct Copy {
    SDL_Texture* texture;
    SDL_FRect dst;
    uint8_t r, g, b, a;
  };
  std::vector<Copy> copies;  // what the renderer should end up doing

  ImageField() {
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int t = 0; t < kTextures; ++t) {
      // Soft-edged pictures: alpha falls off towards the border.
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          int edge = std::min({x, y, kW - 1 - x, kH - 1 - y});
          uint32_t alpha = uint32_t(std::min(255, edge * 32));
          static_cast<uint32_t*>(img->pixels)[y * (img->pitch / 4) + x] =
              alpha << 24 | uint32_t(x * 2 + t * 40) << 16 | uint32_t(y * 3) << 8 | 0x40u;
        }
      textures.emplace_back(cf::Texture2D::createWithSurface(img));
    }
    SDL_FreeSurface(img);
    root = cf::Node::create();
    Scatter scatter{777};
    for (int i = 0; i < kImages; ++i) {
      cf::Texture2D* tex = textures[size_t(i % kTextures)].get();
      cf::Sprite* s = cf::Sprite::createWithTexture(tex);
      // Whole pixels: centres of even-sized images on whole points.
      int x = kW / 2 + scatter.next(kWidth - kW), y = kH / 2 + scatter.next(kHeight - kH);
      s->setPosition(float(x), float(y));
      cf::Color3B tint = i % 2 ? cf::Color3B{255, 200, 160} : cf::Color3B::WHITE();
      uint8_t alpha = i % 4 == 1 ? 160 : 255;
      s->setColor(tint);
      s->setOpacity(alpha);
      root->addChild(s);
      copies.push_back(Copy{tex->getSDLTexture(sdl),
                            {float(x - kW / 2), float(kHeight - y - kH / 2), kW, kH},
                            tint.r,
                            tint.g,
                            tint.b,
                            alpha});
    }
  }
  ~ImageField() {
    root.reset();
    textures.clear();
  }

  void drawThroughRenderer() {
    root->visit(renderer, cf::AffineTransform::IDENTITY(), 0);
    renderer->render();
  }
  void drawBare() {
    const SDL_Rect src{0, 0, kW, kH};
    for (const Copy& c : copies) {
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(c.texture, c.a);
      SDL_RenderCopyF(sdl, c.texture, &src, &c.dst);
    }
    SDL_RenderFlush(sdl);
  }
};

void BM_UprightImagesRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ImageField field;
  double rendererSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    field.drawThroughRenderer();
    auto t1 = Clock::now();
    field.drawBare();
    auto t2 = Clock::now();
    rendererSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["ratio"] = rendererSeconds / bareSeconds;
  state.counters["renderer_ms"] = rendererSeconds * 1000 / n;
  state.counters["bare_ms"] = bareSeconds * 1000 / n;
  state.counters["copied"] = field.renderer->getCopiedQuads();
}
BENCHMARK(BM_UprightImagesRatio)->Unit(benchmark::kMillisecond);

}  // namespace

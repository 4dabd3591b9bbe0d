// 2,000 sprites of one texture on a 1136 × 640 software target: the cost of
// the scene graph and the renderer (visit, quads, transform, sort, batch)
// next to a single SDL_RenderGeometry call of the same, already transformed
// vertices.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640, kSprites = 2000;

struct SpriteField {
  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  cf::Renderer* renderer = nullptr;
  cf::RefPtr<cf::Node> root;

  SpriteField() {
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(target);
    renderer = new cf::Renderer(sdl);
    renderer->setViewTransform(cf::AffineTransform{1, 0, 0, -1, 0, float(kHeight)});
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 32 * 32; ++i)
      static_cast<uint32_t*>(img->pixels)[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    cf::RefPtr<cf::Texture2D> tex = cf::Texture2D::createWithSurface(img);
    SDL_FreeSurface(img);
    root = cf::Node::create();
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
      seed = seed * 1664525u + 1013904223u;
      return float((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; i < kSprites; ++i) {
      cf::Sprite* s = cf::Sprite::createWithTexture(tex.get());
      s->setPosition(next(kWidth), next(kHeight));
      s->setRotation(next(360));
      root->addChild(s);
    }
  }
  ~SpriteField() {
    root.reset();
    delete renderer;
    cf::Texture2D::rendererWillBeDestroyed(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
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

}  // namespace

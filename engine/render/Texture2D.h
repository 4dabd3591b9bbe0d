#pragma once
// An image ready for drawing. Keeps its pixels (an SDL surface) beside the
// SDL texture made from them, so that the texture can be made again for a
// new SDL renderer (tests and headless runs create several in one process).

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace cf {

// Texture parameter values with the familiar GL numbers.
namespace texparam {
constexpr uint32_t NEAREST = 0x2600;
constexpr uint32_t LINEAR = 0x2601;
constexpr uint32_t REPEAT = 0x2901;
constexpr uint32_t CLAMP_TO_EDGE = 0x812F;
}  // namespace texparam

class Texture2D : public Ref {
 public:
  struct TexParams {
    uint32_t minFilter = texparam::LINEAR;
    uint32_t magFilter = texparam::LINEAR;
    uint32_t wrapS = texparam::CLAMP_TO_EDGE;
    uint32_t wrapT = texparam::CLAMP_TO_EDGE;
  };

  // Copies the surface's pixels (as ARGB8888); the caller keeps its surface.
  // The SDL texture is made for `sdlRenderer` at once when it is given,
  // otherwise on first use.
  static Texture2D* createWithSurface(SDL_Surface* surface, SDL_Renderer* sdlRenderer = nullptr);
  Texture2D();
  ~Texture2D() override;
  bool initWithSurface(SDL_Surface* surface, SDL_Renderer* sdlRenderer = nullptr);
  bool init(SDL_Surface* surface, SDL_Renderer* sdlRenderer);  // for createAutoreleased

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSizeInPixels() const { return Size(float(width_), float(height_)); }
  // Points: pixels divided by the director's content scale factor.
  Size getContentSize() const;

  void setTexParameters(const TexParams& params);
  const TexParams& getTexParameters() const { return params_; }
  bool isRepeatS() const { return params_.wrapS == texparam::REPEAT; }
  bool isRepeatT() const { return params_.wrapT == texparam::REPEAT; }
  // Repeat on both axes, or clamp on both.
  void setRepeat(bool repeat);
  void setAntiAliasTexParameters();
  void setAliasTexParameters();

  // The key the texture cache keeps it under (full path or given key).
  const std::string& getPath() const { return path_; }
  void setPath(const std::string& path) { path_ = path; }

  // The SDL texture for `sdlRenderer`, made (again) when needed; null when
  // SDL cannot make one.
  SDL_Texture* getSDLTexture(SDL_Renderer* sdlRenderer);
  // The SDL texture repeats the image's last column and row once, so that
  // texture coordinates can reach one texel past the image (see Renderer).
  int getSDLTextureWidth() const { return width_ + 1; }
  int getSDLTextureHeight() const { return height_ + 1; }
  // The pixels (ARGB8888).
  SDL_Surface* getSurface() const { return surface_; }

  // Forgets, without destroying them, the SDL textures made for
  // `sdlRenderer`. The owner of an SDL renderer calls this just before
  // SDL_DestroyRenderer, which destroys those textures itself.
  static void rendererWillBeDestroyed(SDL_Renderer* sdlRenderer);

 private:
  void applyScaleMode();

  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureRenderer_ = nullptr;
  int width_ = 0, height_ = 0;
  TexParams params_;
  std::string path_;
  Texture2D* prevLive_ = nullptr;  // list of live textures
  Texture2D* nextLive_ = nullptr;
};

}  // namespace cf

#pragma once
// Loads images once and shares them. Keys are full paths (relative paths are
// resolved by the file utilities) or, for made-up images such as rendered
// text, the key the caller gives.

#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace cf {

class Texture2D;

class TextureCache {
 public:
  static TextureCache* getInstance();

  // The SDL renderer textures are made for. When none is set the director's
  // view provides it.
  void setSDLRenderer(SDL_Renderer* sdlRenderer) { sdlRenderer_ = sdlRenderer; }
  SDL_Renderer* getSDLRenderer() const;

  // The texture of a PNG file, loaded on first request. Null, with one log
  // line "TextureCache: cannot load <path>", when the file does not load.
  Texture2D* addImage(const std::string& fullOrRelativePath);
  // A texture made from a surface (copied), kept under `key`; an existing
  // texture of that key is replaced.
  Texture2D* addImage(SDL_Surface* surface, const std::string& key);
  Texture2D* getTextureForKey(const std::string& fullOrRelativePath) const;

  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  std::size_t getTextureCount() const { return textures_.size(); }

 private:
  TextureCache() = default;
  // The full path of a given path. Resolutions are remembered for the
  // resource root they were made under: every sprite of a document names its
  // image the same way.
  const std::string& keyFor(const std::string& path) const;
  // Forgets the last lookup; every change to the textures calls it.
  void forgetLastLookup() const { lastTexture_ = nullptr; }

  SDL_Renderer* sdlRenderer_ = nullptr;
  std::map<std::string, RefPtr<Texture2D>> textures_;
  mutable std::unordered_map<std::string, std::string> resolved_;
  mutable std::string resolvedUnderRoot_;
  // The last image found by path, under the resource root of the
  // resolutions: a document's sprites mostly name one image in a row, and
  // this answers them without resolving and searching again.
  std::string lastPath_;
  mutable Texture2D* lastTexture_ = nullptr;
};

}  // namespace cf

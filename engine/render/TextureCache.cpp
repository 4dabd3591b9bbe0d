/*
 * Turns image paths and caller-made keys into shared textures held by one process-wide map. A path
 * is first compared with the last one found, then resolved through a remembered table, then looked
 * up in the map, and only then loaded from disk. The map owns the textures, while the last lookup
 * is a bare pointer, so it has to be forgotten before its texture can leave the map.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace cf {

TextureCache* TextureCache::getInstance() {
  static TextureCache* instance = new TextureCache();
  return instance;
}

SDL_Renderer* TextureCache::getSDLRenderer() const {
  return sdlRenderer_;
}

// The returned reference points into the table and holds only until a later call clears it.
const std::string& TextureCache::keyFor(const std::string& path) const {
  FileUtils* files = FileUtils::getInstance();
  if (files->getResourceRoot() != resolvedUnderRoot_) {
    resolved_.clear();
    resolvedUnderRoot_ = files->getResourceRoot();
    forgetLastLookup();
  }
  // Bounded: paths made up on the fly must not grow the table for ever.
  if (resolved_.size() > 1024) resolved_.clear();
  // Trimming comes before inserting, so the new entry survives: at 1025 entries the table is
  // emptied and then holds just this path.
  auto [it, added] = resolved_.try_emplace(path);
  if (added) it->second = files->fullPathForFilename(path);
  return it->second;
}

Texture2D* TextureCache::addImage(const std::string& fullOrRelativePath) {
  if (lastTexture_ && fullOrRelativePath == lastPath_ &&
      FileUtils::getInstance()->getResourceRoot() == resolvedUnderRoot_)
    return lastTexture_;
  if (auto it = textures_.find(keyFor(fullOrRelativePath)); it != textures_.end()) {
    lastPath_ = fullOrRelativePath;
    lastTexture_ = it->second.get();
    return lastTexture_;
  }
  // A copy: the resolution table may change while the image loads.
  const std::string key = keyFor(fullOrRelativePath);
  // An empty key means the path did not resolve. Failures store no texture, so the next request
  // tries and logs again.
  SDL_Surface* surface = key.empty() ? nullptr : IMG_Load(key.c_str());
  if (!surface) {
    logFormat("TextureCache", "cannot load %s",
              inputExcerpt(fullOrRelativePath, kExcerptPathChars).c_str());
    return nullptr;
  }
  RefPtr<Texture2D> tex = RefPtr<Texture2D>::adopt(new Texture2D());
  bool ok = tex->initWithSurface(surface, getSDLRenderer());
  SDL_FreeSurface(surface);
  if (!ok) {
    logFormat("TextureCache", "cannot load %s",
              inputExcerpt(fullOrRelativePath, kExcerptPathChars).c_str());
    return nullptr;
  }
  tex->setPath(key);
  textures_[key] = tex;
  // The map's reference keeps the texture alive once the local one is gone.
  return tex.get();
}

Texture2D* TextureCache::addImage(SDL_Surface* surface, const std::string& key) {
  RefPtr<Texture2D> tex = RefPtr<Texture2D>::adopt(new Texture2D());
  if (!tex->initWithSurface(surface, getSDLRenderer())) return nullptr;
  tex->setPath(key);
  // Replacing the key's old texture may free the one the last lookup points to.
  forgetLastLookup();
  textures_[key] = tex;
  return tex.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& fullOrRelativePath) const {
  // The name is tried as given first, which finds made-up keys without resolving them as files.
  auto it = textures_.find(fullOrRelativePath);
  if (it == textures_.end()) it = textures_.find(keyFor(fullOrRelativePath));
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.get() == texture) {
      forgetLastLookup();
      textures_.erase(it);
      // Erasing invalidates the iterator, so the loop must end here.
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  forgetLastLookup();
  if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeAllTextures() {
  forgetLastLookup();
  textures_.clear();
}

}  // namespace cf

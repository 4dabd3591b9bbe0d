#include "engine/scene/SpriteFrameCache.h"

#include "engine/scene/SpriteFrame.h"

namespace cf {

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* instance = new SpriteFrameCache();
  return instance;
}
bool SpriteFrameCache::addSpriteFramesWithFileContent(std::string_view, Texture2D*) {
  return false;
}
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string&) {
  return false;
}
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string&, Texture2D*) {
  return false;
}
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  frames_[name] = frame;
}
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}
void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D*) {}
void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
}

}  // namespace cf

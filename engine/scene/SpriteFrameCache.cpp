/*
 * Builds sprite frames from sheet descriptions and keeps them in one map by name, shared by the
 * whole process. Loading runs as a chain: the file variants read the text and settle on a texture,
 * the text variant parses it into a value map, and the value map variant checks it and registers
 * the frames. Lookups and removals then work on that map alone. Names are shared between sheets,
 * so a later sheet takes over a name that an earlier one used.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <SDL.h>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/data/DocumentLimits.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/data/TextGeometry.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace cf {

namespace {

const Value* find(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// The instance is created on the first call and never deleted, so its frames are not released by a
// destructor at exit.
SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* instance = new SpriteFrameCache();
  return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(std::string_view plistText,
                                                      Texture2D* texture) {
  if (!texture) {
    logFormat("SpriteFrameCache", "no texture for the sheet");
    return false;
  }
  ValueMap root;
  std::string error;
  if (!plist::readValueMapFromString(plistText, root, &error)) {
    logFormat("SpriteFrameCache", "cannot read the sheet description: %s", error.c_str());
    return false;
  }
  return addSpriteFramesWithValueMap(root, texture, "the sheet description");
}

bool SpriteFrameCache::addSpriteFramesWithValueMap(const ValueMap& root, Texture2D* texture,
                                                   const std::string& sheetName) {
  const std::string shown = inputExcerpt(sheetName, 1024);
  if (!texture) {
    logFormat("SpriteFrameCache", "no texture for %s", shown.c_str());
    return false;
  }
  const Value* frames = find(root, "frames");
  if (!frames || frames->getType() != Value::Type::MAP) {
    logFormat("SpriteFrameCache", "%s has no frames", shown.c_str());
    return false;
  }
  // This check comes before the loop, so a refused sheet leaves the map untouched.
  if (frames->asValueMap().size() > doclimits::kMaxSheetFrames) {
    logFormat("SpriteFrameCache", "%s: %zu frames, more than %zu; the sheet is refused",
              shown.c_str(), frames->asValueMap().size(), doclimits::kMaxSheetFrames);
    return false;
  }
  for (const auto& [name, entry] : frames->asValueMap()) {
    if (entry.getType() != Value::Type::MAP) continue;
    const ValueMap& e = entry.asValueMap();
    const Value* frameText = find(e, "frame");
    if (!frameText) continue;
    Rect rect = RectFromString(frameText->asString());
    // Written as a negated test so that a NaN size is skipped along with zero and negative ones.
    if (!(rect.size.width > 0 && rect.size.height > 0)) continue;
    const Value* rotated = find(e, "rotated");
    const Value* offset = find(e, "offset");
    const Value* source = find(e, "sourceSize");
    Size sourceSize = source ? SizeFromString(source->asString()) : rect.size;
    if (!(sourceSize.width > 0 && sourceSize.height > 0)) sourceSize = rect.size;
    SpriteFrame* frame = SpriteFrame::createWithTexture(
        texture, rect, rotated && rotated->asBool(),
        offset ? PointFromString(offset->asString()) : Vec2(), sourceSize);
    if (frame) frames_[name] = frame;
  }
  // Skipped entries do not count as failure: the result is true even when no entry was usable.
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
  FileUtils* fu = FileUtils::getInstance();
  std::string fullPath = fu->fullPathForFilename(plistPath);
  std::string text = fu->getStringFromFile(fullPath);
  // An empty file and one that yields no text are treated alike.
  if (text.empty()) {
    logFormat("SpriteFrameCache", "cannot read %s",
              inputExcerpt(plistPath, kExcerptPathChars).c_str());
    return false;
  }
  std::string imagePath;
  ValueMap root;
  // This parse only looks for the image name. A failure is not reported here: the image path falls
  // back to the ".png" name, and if that texture loads, the second parse of the text logs the
  // error.
  if (plist::readValueMapFromString(text, root)) {
    const Value* meta = find(root, "metadata");
    if (meta && meta->getType() == Value::Type::MAP) {
      const Value* name = find(meta->asValueMap(), "textureFileName");
      if (name && !name->asString().empty()) imagePath = folderOf(fullPath) + name->asString();
    }
  }
  if (imagePath.empty()) {
    auto dot = fullPath.find_last_of('.');
    auto slash = fullPath.find_last_of('/');
    // The dot must come after the last slash, or it belongs to a folder: "a.b/sheet" becomes
    // "a.b/sheet.png", while "ui/sheet.plist" becomes "ui/sheet.png".
    bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    imagePath = (hasExt ? fullPath.substr(0, dot) : fullPath) + ".png";
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(imagePath);
  if (!texture) return false;
  return addSpriteFramesWithFileContent(text, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture) {
  std::string text = FileUtils::getInstance()->getStringFromFile(
      FileUtils::getInstance()->fullPathForFilename(plistPath));
  if (text.empty()) {
    logFormat("SpriteFrameCache", "cannot read %s",
              inputExcerpt(plistPath, kExcerptPathChars).c_str());
    return false;
  }
  return addSpriteFramesWithFileContent(text, texture);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // A null frame is ignored and leaves any frame already under the name in place.
  if (frame) frames_[name] = frame;
}

// Returns the map's own pointer without taking a reference for the caller, who must retain the
// frame to keep it past its removal or replacement here.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}

bool SpriteFrameCache::hasFramesOfTexture(const Texture2D* texture) const {
  for (const auto& [name, frame] : frames_)
    if (frame->getTexture() == texture) return true;
  return false;
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
  // Erasing invalidates the current iterator, so the loop goes on from the one erase returns and
  // advances by itself only when the entry stays.
  for (auto it = frames_.begin(); it != frames_.end();) {
    if (it->second->getTexture() == texture)
      it = frames_.erase(it);
    else
      ++it;
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
}

}  // namespace cf

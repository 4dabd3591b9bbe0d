#include "runtime/LHSprite.h"

#include <cstdio>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNodeKeys.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/LHUtils.h"

namespace cf {

namespace {

std::string deviceSuffix(LHScene* scene) {
  return scene ? scene->getCurrentDeviceSuffix() : std::string();
}

// The image path of a sprite, the very one of the sprite made before it when
// that names the same image: a document's sprites mostly do, and then none
// builds or owns a copy of its own.
std::shared_ptr<const std::string> sharedImagePath(std::string_view fileName,
                                                   std::string_view relativePath,
                                                   std::string_view suffix) {
  thread_local std::shared_ptr<const std::string> last;
  if (!last || !LHUtils::isImagePathWithFilename(*last, fileName, relativePath, suffix))
    last = std::make_shared<const std::string>(
        LHUtils::getImagePathWithFilename(fileName, relativePath, suffix));
  return last;
}

template <class F>
LHSprite* createWith(F&& init) {
  RefPtr<LHSprite> sprite = RefPtr<LHSprite>::adopt(new LHSprite());
  if (!init(sprite.get())) return nullptr;
  return sprite.autorelease();
}

}  // namespace

LHSprite* LHSprite::createWithFile(const std::string& imageFileName,
                                   const std::string& relativeImagePath, Node* parent) {
  return createWith(
      [&](LHSprite* s) { return s->initWithImageFile(imageFileName, relativeImagePath, parent); });
}

LHSprite* LHSprite::createWithSpriteName(const std::string& spriteName,
                                         const std::string& imageFileName,
                                         const std::string& relativeImagePath, Node* parent) {
  return createWith([&](LHSprite* s) {
    return s->initWithSpriteName(spriteName, imageFileName, relativeImagePath, parent);
  });
}

LHSprite* LHSprite::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHSprite>(dictionary, parent);
}

std::string LHSprite::sheetDescriptionPath(const std::string& imageFilePath) {
  std::size_t dot = imageFilePath.rfind('.');
  std::size_t slash = imageFilePath.rfind('/');
  // A dot inside a folder name is not an extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return imageFilePath + ".plist";
  return imageFilePath.substr(0, dot) + ".plist";
}

void LHSprite::cacheSpriteFramesInfo(const std::string& imageFilePath, LHScene* scene) {
  std::string descriptionPath = sheetDescriptionPath(imageFilePath);
  Texture2D* texture = TextureCache::getInstance()->addImage(imageFilePath);
  if (!texture) return;
  // Read once for both the frames and the bodies.
  ValueMap description;
  std::string error;
  bool added = plist::readValueMapFromFile(
      FileUtils::getInstance()->fullPathForFilename(descriptionPath), description, &error);
  // The reason names the file, and is the one line about it.
  if (!added)
    logFormat("Scene", "WARNING: cannot read the sheet description %s",
              inputExcerpt(error, kExcerptPathChars).c_str());
  else
    added = SpriteFrameCache::getInstance()->addSpriteFramesWithValueMap(description, texture,
                                                                         descriptionPath);
  if (!scene) return;
  if (!added) {
    // Marks the sheet as read for this scene, so that its sprites do not
    // read a broken or refused description again one by one.
    scene->setEditorBodyInfoForSpriteName("", imageFilePath, Value::Null);
    return;
  }
  auto frames = description.find("frames");
  if (frames == description.end() || frames->second.getType() != Value::Type::MAP) return;
  for (const auto& [frameName, entry] : frames->second.asValueMap()) {
    const ValueMap& fields = entry.asValueMap();
    auto body = fields.find("body");
    scene->setEditorBodyInfoForSpriteName(frameName, imageFilePath,
                                          body == fields.end() ? Value::Null : body->second);
  }
}

LHSprite::LHSprite() = default;

const std::string& LHSprite::getImageFilePath() const {
  static const std::string kNone;
  return imageFilePath_ ? *imageFilePath_ : kNone;
}

LHSprite::~LHSprite() {
  shouldRemoveBody();
}

bool LHSprite::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!dictionary) return false;
  LHScene* scene = LHScene::sceneOfNode(parent);
  bool ok = LHNodeKeys::with(dictionary, [&](const LHNodeKeys& keys) {
    imageFilePath_ = sharedImagePath(LHTextOrEmpty(keys.imageFileName),
                                     LHTextOrEmpty(keys.relativeImagePath), deviceSuffix(scene));
    const std::string& imageFilePath = *imageFilePath_;
    if (!keys.spriteName) return Sprite::initWithFile(imageFilePath);
    spriteFrameName_ = LHTextOrEmpty(keys.spriteName);
    // A scene reads each sheet once: a frame still missing after that is not
    // in the sheet, and reading it again for every such sprite would cost
    // the whole sheet each time.
    bool read = scene ? scene->hasEditorBodyInfoForImageFilePath(imageFilePath)
                      : SpriteFrameCache::getInstance()->hasSpriteFrame(spriteFrameName_);
    if (!read) cacheSpriteFramesInfo(imageFilePath, scene);
    if (Sprite::initWithSpriteFrameName(spriteFrameName_)) return true;
    // A sheet whose picture or description could not be read has said so
    // already, in its one line.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    Texture2D* sheet = TextureCache::getInstance()->getTextureForKey(imageFilePath);
    if (frames->hasSpriteFrame(spriteFrameName_) || !sheet || !frames->hasFramesOfTexture(sheet))
      return false;
    logFormat("Scene", "no frame \"%s\" in the sheet %s; the sprite is left out",
              inputExcerpt(spriteFrameName_).c_str(),
              inputExcerpt(imageFilePath, kExcerptPathChars).c_str());
    return false;
  });
  if (!ok) return false;

  // The picture decides a sprite's size; a document "size" does not last.
  Size pictureSize = getContentSize();
  LHLoadDocumentNode(*this, dictionary, parent, {.afterGenericInfo = [&] {
    if (getContentSize() != pictureSize) setContentSize(pictureSize);
  }});
  return true;
}

bool LHSprite::initWithSpriteName(const std::string& spriteName, const std::string& imageFileName,
                                  const std::string& relativeImagePath, Node* parent) {
  LHScene* scene = LHScene::sceneOfNode(parent);
  auto shared = sharedImagePath(imageFileName, relativeImagePath, deviceSuffix(scene));
  const std::string& path = *shared;
  cacheSpriteFramesInfo(path, scene);
  if (!Sprite::initWithSpriteFrameName(spriteName)) return false;
  setName(spriteName);
  spriteFrameName_ = spriteName;
  imageFilePath_ = std::move(shared);
  if (parent) parent->addChild(this);
  if (scene)
    if (const ValueMap* body = scene->getEditorBodyInfoForSpriteName(spriteName, path))
      loadPhysicsFromValueMap(ValueMap(*body), scene);
  return true;
}

bool LHSprite::initWithImageFile(const std::string& imageFileName,
                                 const std::string& relativeImagePath, Node* parent) {
  std::string path = LHUtils::getImagePathWithFilename(imageFileName, relativeImagePath,
                                                       deviceSuffix(LHScene::sceneOfNode(parent)));
  if (!Sprite::initWithFile(path)) return false;
  if (parent) parent->addChild(this);
  return true;
}

void LHSprite::visit(Renderer* renderer, const AffineTransform& parentTransform,
                     uint32_t parentFlags) {
  visitPhysicsProtocol();
  visitActiveAnimation();
  if (renderer) Sprite::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf

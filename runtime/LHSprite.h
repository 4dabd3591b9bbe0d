#pragma once
// The picture node of documents ("LHSprite") and of game code: a whole image
// or one frame of a sprite sheet, taken from the current device's image
// folder, with optional body and animations. The first time a sheet is used
// in a scene its description is read once more for the physics description
// the editor stored per frame, kept in the scene for sprites made from frames.

#include <memory>
#include <string>

#include "engine/scene/Sprite.h"
#include "runtime/LHBodyCarrier.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

class LHDictionary;
class LHScene;

class LHSprite : public LHBodyCarrier<LHSprite, Sprite>,
                 public LHNodeProtocol,
                 public LHNodeAnimationProtocol,
                 public LHPhysicsProtocol {
 public:
  // The parent must already belong to an LHScene (its device suffix picks the
  // image folder). Each adds the sprite to `parent`; autoreleased or nullptr.
  // A whole image: no name, body or document keys.
  static LHSprite* createWithFile(const std::string& imageFileName,
                                  const std::string& relativeImagePath, Node* parent);
  // One sheet frame, named after it, with the frame's editor body. Reads the
  // sheet description on every call.
  static LHSprite* createWithSpriteName(const std::string& spriteName,
                                        const std::string& imageFileName,
                                        const std::string& relativeImagePath, Node* parent);
  // From a node dictionary (the node factory's entry).
  static LHSprite* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  // Registers the sheet's frames with the sprite-frame cache and their body
  // descriptions with the scene. The description is the image path with its
  // last extension replaced by ".plist". Does nothing when the image cannot
  // be loaded.
  static void cacheSpriteFramesInfo(const std::string& imageFilePath, LHScene* scene);
  // "Publish/pack.blue.png" gives "Publish/pack.blue.plist".
  static std::string sheetDescriptionPath(const std::string& imageFilePath);

  LHSprite();
  ~LHSprite() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);
  virtual bool initWithSpriteName(const std::string& spriteName, const std::string& imageFileName,
                                  const std::string& relativeImagePath, Node* parent);
  virtual bool initWithImageFile(const std::string& imageFileName,
                                 const std::string& relativeImagePath, Node* parent);

  bool isSprite() const override { return true; }

  // relative image path + device suffix + "/" + file name; "" for sprites
  // made with createWithFile.
  const std::string& getImageFilePath() const;
  // The sheet frame shown; "" for whole-image sprites.
  const std::string& getSpriteFrameName() const { return spriteFrameName_; }

  // Transform setters: LHBodyCarrier. The body's pose is written back here,
  // to the engine values only.
  void updatePosition(const Vec2& position) override { setEnginePosition(position); }
  void updateRotation(float degrees) override { setEngineRotation(degrees); }

  // Body to sprite, the active animation, then the engine's visit (only
  // when a renderer is given).
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  // Shared with the other sprites of the same image made in a row.
  std::shared_ptr<const std::string> imageFilePath_;
  std::string spriteFrameName_;
};

}  // namespace cf

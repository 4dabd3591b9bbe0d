#include "runtime/LHAsset.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHDocumentBuild.h"
#include "runtime/LHDocumentDiagnosis.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

namespace {

// Builds an asset as if the game world were neither zoomed nor scrolled, and
// puts the zoom and scroll back afterwards. While the scene loads the world's
// setters ignore both, so this only matters for assets made later by code.
class NeutralWorld {
 public:
  explicit NeutralWorld(LHScene* scene) : world_(scene ? scene->getGameWorldNode() : nullptr) {
    if (!world_) return;
    scale_ = world_->getScale();
    position_ = world_->getPosition();
    world_->setScale(1.0f);
    world_->setPosition(Vec2(0, 0));
  }
  ~NeutralWorld() {
    if (!world_) return;
    world_->setScale(scale_);
    world_->setPosition(position_);
  }
  NeutralWorld(const NeutralWorld&) = delete;
  NeutralWorld& operator=(const NeutralWorld&) = delete;

 private:
  LHGameWorldNode* world_;
  float scale_ = 1;
  Vec2 position_;
};

// Asset documents being built right now, innermost last: an asset document
// that places itself (directly or through others) would otherwise recurse
// without end.
std::vector<const RefDictionary*>& documentsInProgress() {
  static std::vector<const RefDictionary*> documents;
  return documents;
}

}  // namespace

LHAsset* LHAsset::createWithName(const std::string& name, const std::string& assetFileName,
                                 Node* parent) {
  RefPtr<LHAsset> asset = RefPtr<LHAsset>::adopt(new LHAsset());
  if (!asset->initWithName(name, assetFileName, parent)) return nullptr;
  return asset.autorelease();
}

LHAsset* LHAsset::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHAsset>(dictionary, parent);
}

LHAsset::LHAsset() = default;

LHAsset::~LHAsset() {
  shouldRemoveBody();
}

bool LHAsset::loadFromAssetDocument(RefDictionary* document, const std::string& assetFileName) {
  LHDictionary* root = LHDictionary::cast(document);
  if (LHDictionary* traced = root->dictForKey("tracedFixtures")) tracedFixtures_ = traced->ref();
  auto& inProgress = documentsInProgress();
  if (std::find(inProgress.begin(), inProgress.end(), document) != inProgress.end()) {
    logFormat("Scene", "WARNING: ASSET %s CONTAINS ITSELF. Its children are not loaded again.",
              inputExcerpt(getName()).c_str());
    return true;
  }
  LHDocumentBuild build(assetFileName);
  inProgress.push_back(document);
  loadChildrenFromDictionary(root);
  inProgress.pop_back();
  return !build.refused();
}

bool LHAsset::initWithName(const std::string& name, const std::string& assetFileName,
                           Node* parent) {
  if (!Node::init()) return false;
  setName(name);
  LHScene* scene = LHScene::sceneOfNode(parent);
  if (!scene) {
    logFormat("Scene", "ERROR: asset %s (%s) not loaded: it has no layer of a scene to go in",
              inputExcerpt(name).c_str(), inputExcerpt(assetFileName).c_str());
    return false;
  }
  NeutralWorld neutral(scene);
  RefDictionary* document = scene->assetInfoForFile(assetFileName);
  if (!document) {
    // An asset outside the tree would be freed at the end of the frame while
    // its creator still points at it: failing lets the creator do without.
    logFormat("Scene", "ERROR: asset %s not loaded: %s", inputExcerpt(name).c_str(),
              describeDocumentFailure(scene->assetPathForFile(assetFileName)).c_str());
    return false;
  }
  parent->addChild(this);
  if (!loadFromAssetDocument(document, assetFileName)) {
    // Refused for its size: not left half built in the tree.
    removeFromParent();
    return false;
  }
  return true;
}

bool LHAsset::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHScene* scene = LHScene::sceneOfNode(parent);
  NeutralWorld neutral(scene);
  LHLoadDocumentNode(*this, dictionary, parent,
                     {.loadChildren = [&] { loadPlacedChildren(dictionary, scene); }});
  return true;
}

void LHAsset::loadPlacedChildren(LHDictionary* dictionary, LHScene* scene) {
  RefDictionary* document = nullptr;
  const std::string assetFile = dictionary->stringForKey("assetFile");
  if (dictionary->objectForKey("assetFile") && scene) document = scene->assetInfoForFile(assetFile);
  if (document) {
    // A refused asset refuses the scene that places it.
    loadFromAssetDocument(document, assetFile);
  } else {
    logFormat(
        "Scene",
        "WARNING: COULD NOT FIND INFORMATION FOR ASSET %s. This usually means that the asset was "
        "created but not saved. Check your level and in the Scene Navigator, click on the lock "
        "icon next to the asset name.",
        inputExcerpt(getName()).c_str());
    loadChildrenFromDictionary(dictionary);
  }
}

RefArray* LHAsset::tracedFixturesWithUUID(const std::string& uuid) {
  if (!tracedFixtures_) return nullptr;
  return dynamic_cast<RefArray*>(tracedFixtures_->objectForKey(uuid));
}

void LHAsset::visit(Renderer* renderer, const AffineTransform& parentTransform,
                    uint32_t parentFlags) {
  visitPhysicsProtocol();
  visitActiveAnimation();
  if (renderer) Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf

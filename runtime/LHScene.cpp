/*
 * Turns a scene document into a live scene, then answers what nodes and game code ask of it. A
 * load runs in a fixed order: read the document, pick a device, settle scale and design offset,
 * start physics, build the children, then gravity, boundaries, queued joints and last the contact
 * handler. Later steps read members left by earlier ones: rectForScreen needs the design size and
 * offset, while gravity and boundaries need the game world layer to be among the children. Two
 * thread-local pointers, the scene being loaded and the scene last found, spare nodes a costly
 * search.
 */
#include "runtime/LHScene.h"

#include <box2d/b2_world.h>

#include <cmath>
#include <cstdio>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/data/TextGeometry.h"
#include "runtime/LHArray.h"
#include "runtime/LHBackUINode.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHDocumentBuild.h"
#include "runtime/LHNode.h"
#include "runtime/LHNodeTypeNames.h"
#include "runtime/LHUINode.h"
#include "runtime/LHUtils.h"
#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHBox2dCollisionHandling.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

namespace {

// Without a view this gives a default Size, so screenSizeKey and chooseDevice still return a
// result when there is no window.
Size frameSizeInPixels() {
  GLView* view = Director::getInstance()->getOpenGLView();
  return view ? view->getFrameSize() : Size();
}

}  // namespace

LHScene* LHScene::createWithContentOfFile(const std::string& path) {
  // The RefPtr owns the half-built scene, so the early return on a failed load releases it; a good
  // load passes that reference to the autorelease pool.
  RefPtr<LHScene> scene = RefPtr<LHScene>::adopt(new LHScene());
  if (!scene->initWithContentOfFile(path)) return nullptr;
  return scene.autorelease();
}

bool LHScene::isLHScene(const Node* node) {
  return dynamic_cast<const LHScene*>(node) != nullptr;
}

namespace {
// The scene last found by sceneOfNode: a load asks for the same one several
// times per node, and the cross-cast is costly. Only scenes that are still
// alive are remembered (a scene forgets itself as it goes), so a later object
// at the same address can never be mistaken for it.
thread_local LHScene* gLastSceneOfNode = nullptr;
thread_local LHScene* gSceneBeingLoaded = nullptr;

// Marks a scene as the one being loaded for the length of its load.
class LoadingScope {
 public:
  explicit LoadingScope(LHScene* scene) : previous_(gSceneBeingLoaded) {
    gSceneBeingLoaded = scene;
  }
  ~LoadingScope() { gSceneBeingLoaded = previous_; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

 private:
  // The scene whose load was under way when this one began, or null. If loading A starts B, the
  // pointer goes A, B, then A again, on early returns too, because the destructor restores it.
  LHScene* previous_;
};
}  // namespace

LHScene* LHScene::sceneBeingLoaded() {
  return gSceneBeingLoaded;
}

LHScene* LHScene::sceneOfNode(Node* node) {
  if (!node) return nullptr;
  // Node::getScene walks to the root, so a scene finds itself.
  Scene* root = node->getScene();
  if (!root) return nullptr;
  // Both sides are compared as Scene pointers, which needs no run-time cast. Failed casts are not
  // remembered, so a tree whose root is a plain Scene pays for the dynamic_cast on every call.
  if (gLastSceneOfNode && root == static_cast<Scene*>(gLastSceneOfNode)) return gLastSceneOfNode;
  LHScene* scene = dynamic_cast<LHScene*>(root);
  if (scene) gLastSceneOfNode = scene;
  return scene;
}

LHScene::LHScene() = default;

LHScene::~LHScene() {
  if (gLastSceneOfNode == this) gLastSceneOfNode = nullptr;
  // The contact handler and the boundary edges go while the world (owned by
  // the game world layer, a child destroyed after this body) still exists.
  physicsBoundaries_.reset();
  collisionHandler_.reset();
  devices_.clear();
  // This points into devices_, so it must not outlive the list cleared above.
  currentDevice_ = nullptr;
  tracedFixtures_.reset();
  editorBodyInfo_.clear();
  assetInfoCache_.reset();
}

std::string LHScene::screenSizeKey() {
  Size frame = frameSizeInPixels();
  // The casts drop fractions: a frame 750.6 wide gives "750". Documents must use exactly this text
  // as their key.
  return std::to_string(long(frame.width)) + "x" + std::to_string(long(frame.height));
}

LHDevice* LHScene::chooseDevice() {
  if (devices_.empty()) return nullptr;
  Size frame = frameSizeInPixels();
  // The first device is the fallback when no size matches the frame. Order in the document
  // therefore matters, and among devices of equal size the first one wins.
  currentDevice_ = devices_.front().get();
  for (const auto& device : devices_) {
    if (device->getSize() == frame) {
      currentDevice_ = device.get();
      break;
    }
  }
  return currentDevice_;
}

// Takes the device size in points as sceneSize and may replace it. Mode 0 makes the scene the
// design size and stretches it; mode 1 gives the view the design size but leaves sceneSize alone;
// mode 2 shows the whole sceneSize and centres the design area in it. Other values change nothing.
void LHScene::applyAspect(int aspect, Size& sceneSize) {
  GLView* view = Director::getInstance()->getOpenGLView();
  Size design = designResolutionSize_;
  switch (aspect) {
    case 0:
      sceneSize = design;
      if (view)
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::EXACT_FIT);
      break;
    case 1:
      if (view)
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::NO_BORDER);
      break;
    case 2:
      if (view)
        view->setDesignResolutionSize(sceneSize.width, sceneSize.height,
                                      ResolutionPolicy::SHOW_ALL);
      // Half the spare room on each axis: a 568x320 scene with a 480x320 design gives (44, 0). A
      // design larger than the scene gives a negative offset.
      designOffset_ =
          Vec2((sceneSize.width - design.width) * 0.5f, (sceneSize.height - design.height) * 0.5f);
      break;
    default:
      break;
  }
}

bool LHScene::rectForScreen(LHDictionary* dictionary, Rect& out) const {
  if (!dictionary) return false;
  std::string text = dictionary->stringForKey(screenSizeKey());
  // The fallback depends on the key being present, not on its text: a screen key holding empty
  // text ends in false without trying "general".
  if (!dictionary->objectForKey(screenSizeKey())) text = dictionary->stringForKey("general");
  if (text.empty()) return false;
  Rect unit = RectFromString(text);
  float w = designResolutionSize_.width, h = designResolutionSize_.height;
  // The document's rect is in fractions of the design size with y running down, so y is flipped
  // and the height negated. With a 480x320 design and no offset, (0, 0, 1, 1) becomes origin (0,
  // 320) and size (480, -320): the origin is the top-left corner.
  out = Rect(unit.origin.x * w + designOffset_.x, (1.0f - unit.origin.y) * h + designOffset_.y,
             unit.size.width * w, -unit.size.height * h);
  return true;
}

bool LHScene::initWithContentOfFile(const std::string& path) {
  FileUtils* files = FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(path);
  if (fullPath.empty() || !files->isFileExist(fullPath)) {
    logFormat("Scene", "ERROR: Could not load level file %s. The file located at %s doesn't exist.",
              inputExcerpt(path, kExcerptPathChars).c_str(),
              inputExcerpt(fullPath, kExcerptPathChars).c_str());
    return false;
  }
  RefPtr<RefDictionary> document = plist::readDictionaryFromFile(fullPath);
  if (!document) {
    logFormat("Scene",
              "ERROR: Could not load level file %s. The file located at %s does not appear to be "
              "valid.",
              inputExcerpt(path, kExcerptPathChars).c_str(),
              inputExcerpt(fullPath, kExcerptPathChars).c_str());
    return false;
  }
  // The path is passed on as given, not resolved, because it becomes the scene's name and
  // assetPathForFile derives its folder from that name.
  return initWithDocument(document.get(), path);
}

bool LHScene::initWithDocument(RefDictionary* document, const std::string& path) {
  if (!document) return false;
  // Holds the document for the whole load, since root and the dictionaries taken from it are raw
  // pointers.
  RefPtr<RefDictionary> keepAlive = document;
  LHDictionary* root = LHDictionary::cast(document);
  LHDocumentBuild build(path);

  int aspect = root->intForKey("aspect");
  designResolutionSize_ = root->sizeForKey("designResolution");

  LHArray* devices = root->arrayForKey("devices");
  devices_.clear();
  currentDevice_ = nullptr;
  if (devices)
    for (std::size_t i = 0; i < devices->count(); ++i)
      if (LHDictionary* device = devices->dictAtIndex(i))
        devices_.push_back(std::make_unique<LHDevice>(device));
  // chooseDevice returns null for an empty list, and its result is used unchecked below, so the
  // load has to stop here.
  if (devices_.empty()) {
    logFormat("Scene", "ERROR: Level doesn't contain valid devices.");
    return false;
  }

  LHDevice* device = chooseDevice();
  // A ratio of zero would make every size infinite; treat it as 1.
  float ratio = device->getRatio() > 0 ? device->getRatio() : 1.0f;
  // Pixels to points: a 2048x1536 device with ratio 2 gives a 1024x768 scene.
  Size sceneSize(device->getSize().width / ratio, device->getSize().height / ratio);
  Director::getInstance()->setContentScaleFactor(ratio);
  // applyAspect writes the offset in mode 2 alone, so it is cleared first for the other modes.
  designOffset_ = Vec2(0, 0);
  applyAspect(aspect, sceneSize);

  if (!Scene::initWithPhysics()) return false;

  LoadingScope scope(this);
  loading_ = true;
  // The layers are about to be built anew, so pointers remembered from before must not be
  // returned.
  cachedBackUINode_ = nullptr;
  cachedGameWorldNode_ = nullptr;
  cachedUINode_ = nullptr;

  loadGenericInfoFromDictionary(root);
  // Size, position and name are set after the generic information, so these values stand whatever
  // it contained.
  setContentSize(sceneSize);
  setPosition(Vec2(0, 0));
  setName(path);

  // Stored before the children are built, so a node that calls tracedFixturesWithUUID while it is
  // being made can find its polygons.
  if (LHDictionary* traced = root->dictForKey("tracedFixtures")) tracedFixtures_ = traced->ref();
  Color3B background = root->colorForKey("backgroundColor");
  Director::getInstance()->setClearColor(
      Color4F(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f));

  gameWorldRect_ = Rect();
  // The result can be ignored: rectForScreen leaves its output alone on failure, so the rect
  // cleared above stays.
  rectForScreen(root->dictForKey("gameWorld"), gameWorldRect_);

  loadChildrenFromDictionary(root);
  // Stops before gravity, boundaries and joints are set up. The flag is cleared by hand because
  // LoadingScope restores the scene pointer, not loading_.
  if (build.refused()) {
    loading_ = false;
    return false;
  }

  // Has to follow the children, as setGlobalGravity does nothing until the game world layer
  // exists. Direction (0, -1) with force 10 gives (0, -10).
  if (root->boolForKey("useGlobalGravity")) {
    Vec2 direction = root->pointForKey("globalGravityDirection");
    float force = root->floatForKey("globalGravityForce");
    setGlobalGravity(direction * force);
  }

  createPhysicsBoundaries(root);
  // Runs once all children and boundary sections are in place, so a joint can find the nodes it
  // connects wherever they stand in the document.
  performLateLoading();
  // Installed last, so contact callbacks in a game scene meet a fully built scene.
  collisionHandler_ = std::make_unique<LHBox2dCollisionHandling>(this);
  loading_ = false;
  return true;
}

void LHScene::createPhysicsBoundaries(LHDictionary* root) {
  Rect r;
  if (!rectForScreen(root->dictForKey("physicsBoundaries"), r)) return;
  // The height is negative, so adding it to the top gives the bottom: 320 + (-320) = 0. The four
  // edges then run clockwise from the top-left corner, each starting where the one before ended,
  // which closes the loop.
  float left = r.origin.x, right = r.origin.x + r.size.width;
  float top = r.origin.y, bottom = r.origin.y + r.size.height;
  createPhysicsBoundarySectionFrom(Vec2(left, top), Vec2(right, top), nodetype::kTopBoundary);
  createPhysicsBoundarySectionFrom(Vec2(right, top), Vec2(right, bottom), nodetype::kRightBoundary);
  createPhysicsBoundarySectionFrom(Vec2(right, bottom), Vec2(left, bottom),
                                   nodetype::kBottomBoundary);
  createPhysicsBoundarySectionFrom(Vec2(left, bottom), Vec2(left, top), nodetype::kLeftBoundary);
}

void LHScene::createPhysicsBoundarySectionFrom(Vec2 a, Vec2 b, const std::string& name) {
  LHGameWorldNode* world = getGameWorldNode();
  // Edges live in the game world's physics; without that layer there is none.
  if (!world) return;
  LHNode* section = LHNode::createWithName(name);
  if (!section) return;
  // The section is not in the tree yet, so the scene is passed in rather than looked up through
  // the node.
  LHBodyShape* shape = LHBodyShape::createWithName(name, a, b, section, this);
  if (shape) {
    if (!physicsBoundaries_) physicsBoundaries_ = RefArray::create();
    physicsBoundaries_->addObject(shape);
  }
  // The section joins the world even when no shape was made for it; it is then just missing from
  // physicsBoundaries_.
  world->addChild(section);
}

// --- queries

std::string LHScene::getCurrentDeviceSuffix() {
  LHDevice* device = currentDevice_ ? currentDevice_ : chooseDevice();
  return device ? device->getSuffix() : std::string();
}

LHGameWorldNode* LHScene::getGameWorldNode() {
  // A failed search is not remembered, so a call made before the layer is built does no harm and a
  // later one searches again. The UI getters below work the same way.
  if (!cachedGameWorldNode_) cachedGameWorldNode_ = getFirstChildOfType<LHGameWorldNode>(this);
  return cachedGameWorldNode_;
}

LHUINode* LHScene::getUINode() {
  if (!cachedUINode_) cachedUINode_ = getFirstChildOfType<LHUINode>(this);
  return cachedUINode_;
}

LHBackUINode* LHScene::getBackUINode() {
  if (!cachedBackUINode_) cachedBackUINode_ = getFirstChildOfType<LHBackUINode>(this);
  return cachedBackUINode_;
}

b2World* LHScene::getBox2dWorld() {
  LHGameWorldNode* world = getGameWorldNode();
  return world ? world->getBox2dWorld() : nullptr;
}

RefArray* LHScene::tracedFixturesWithUUID(const std::string& uuid) {
  if (!tracedFixtures_) return nullptr;
  // The cast also turns an entry that is not an array into nullptr, so callers have one failure to
  // handle.
  return dynamic_cast<RefArray*>(tracedFixtures_->objectForKey(uuid));
}

std::string LHScene::assetPathForFile(const std::string& assetFileName) const {
  // The file name is joined straight on, which relies on the folder part keeping its trailing
  // slash.
  return LHUtils::removeLastPathComponent(getName()) + assetFileName + ".plist";
}

// Failures are not cached, so a missing or unreadable file is tried again on the next call. The
// cache keeps a loaded document alive; callers get a borrowed pointer that must not outlive the
// scene.
RefDictionary* LHScene::assetInfoForFile(const std::string& assetFileName) {
  if (assetInfoCache_)
    if (auto* cached = dynamic_cast<RefDictionary*>(assetInfoCache_->objectForKey(assetFileName)))
      return cached;
  std::string fullPath =
      FileUtils::getInstance()->fullPathForFilename(assetPathForFile(assetFileName));
  if (fullPath.empty()) return nullptr;
  RefDictionary* document = plist::readDictionaryFromFile(fullPath);
  if (!document) return nullptr;
  if (!assetInfoCache_) assetInfoCache_ = RefDictionary::create();
  assetInfoCache_->setObject(document, assetFileName);
  return document;
}

// --- physics settings

void LHScene::setBox2dFixedTimeStep(float seconds) {
  if (LHGameWorldNode* world = getGameWorldNode()) world->setFixedTimeStep(seconds);
}

void LHScene::setBox2dMinimumTimeStep(float seconds) {
  if (LHGameWorldNode* world = getGameWorldNode()) world->setMinimumTimeStep(seconds);
}

void LHScene::setBox2dVelocityIterations(int count) {
  if (LHGameWorldNode* world = getGameWorldNode()) world->setVelocityIterations(count);
}

void LHScene::setBox2dPositionIterations(int count) {
  if (LHGameWorldNode* world = getGameWorldNode()) world->setPositionIterations(count);
}

void LHScene::setBox2dMaxSteps(int count) {
  if (LHGameWorldNode* world = getGameWorldNode()) world->setMaxSteps(count);
}

void LHScene::setGlobalGravity(Vec2 gravity) {
  if (LHGameWorldNode* world = getGameWorldNode()) world->setGravity(gravity);
}

Vec2 LHScene::getGlobalGravity() {
  LHGameWorldNode* world = getGameWorldNode();
  return world ? world->getGravity() : Vec2();
}

// --- late loading

void LHScene::addLateLoadingNode(Node* node) {
  if (!node) return;
  if (!lateLoadingNodes_) lateLoadingNodes_ = RefArray::create();
  lateLoadingNodes_->addObject(node);
}

void LHScene::performLateLoading() {
  if (!lateLoadingNodes_) return;
  // The list may grow while it runs (a joint creating nodes); index, don't iterate.
  RefPtr<RefArray> nodes = lateLoadingNodes_;
  // The count is read again on each pass, so nodes queued by a lateLoading() call are reached in
  // this same run: with two queued and the first adding one, the loop handles three.
  for (std::size_t i = 0; i < nodes->count(); ++i)
    if (LHNodeProtocol* protocol =
            LHGetNodeProtocol(dynamic_cast<Node*>(nodes->getObjectAtIndex(i))))
      protocol->lateLoading();
  // Dropped after the loop, not before: until then addLateLoadingNode appends to the array being
  // walked, whereas an earlier reset would send new nodes to a fresh list this loop does not see.
  lateLoadingNodes_.reset();
}

std::size_t LHScene::lateLoadingCount() const {
  return lateLoadingNodes_ ? lateLoadingNodes_->count() : 0;
}

// --- editor body information

void LHScene::setEditorBodyInfoForSpriteName(const std::string& spriteName,
                                             const std::string& imageFilePath, const Value& body) {
  // The lookup creates the sheet's entry even when body is null. That makes
  // hasEditorBodyInfoForImageFilePath true for a sheet without any bodies.
  std::map<std::string, Value>& bodies = editorBodyInfo_[imageFilePath];
  if (!body.isNull() && bodies.find(spriteName) == bodies.end()) bodies.emplace(spriteName, body);
}

bool LHScene::hasEditorBodyInfoForImageFilePath(const std::string& imageFilePath) const {
  return editorBodyInfo_.count(imageFilePath) != 0;
}

const ValueMap* LHScene::getEditorBodyInfoForSpriteName(const std::string& spriteName,
                                                        const std::string& imageFilePath) const {
  auto image = editorBodyInfo_.find(imageFilePath);
  if (image == editorBodyInfo_.end()) return nullptr;
  auto sprite = image->second.find(spriteName);
  // A stored value that is not a map counts as missing, which also guards the asValueMap call
  // below.
  if (sprite == image->second.end() || sprite->second.getType() != Value::Type::MAP) return nullptr;
  // The pointer stays valid while the scene lives: std::map does not move its entries as others
  // are added, and a stored body is not replaced.
  return &sprite->second.asValueMap();
}

// --- default callbacks

LHNodeCreationFunction LHScene::createNodeObjectForSubclassWithName(const std::string&,
                                                                    const std::string&) {
  return {};
}
// The empty callbacks from here on let a game scene override just those it needs, with no base
// behaviour to call.
void LHScene::didFinishedPlayingAnimation(LHAnimation*) {}
void LHScene::didFinishedRepetitionOnAnimation(LHAnimation*) {}
void LHScene::didCutRopeJoint(LHRopeJointNode*) {}
bool LHScene::shouldDisableContactBetweenNodes(Node*, Node*) {
  // False leaves the contact enabled, so bodies collide normally unless a game scene decides
  // otherwise.
  return false;
}
void LHScene::didBeginContact(const LHContactInfo&) {}
void LHScene::didBeginContactBetweenNodes(Node*, Node*, Vec2, float) {}
void LHScene::didEndContact(const LHContactInfo&) {}
void LHScene::didEndContactBetweenNodes(Node*, Node*) {}
LHContactReports LHScene::contactReports() const {
  return {};
}

}  // namespace cf

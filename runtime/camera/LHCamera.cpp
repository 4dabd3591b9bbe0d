/*
 * Loads a camera from its document dictionary and, while it is active, turns its position, zoom
 * and looks into the scale and position of the game world layer. Setters and timed calls mostly
 * record state; performVisit then applies it in a fixed order, ending in setSceneView. Scale is
 * set before position throughout, because the position is restricted for the scale in force. Timed
 * zooms and looks share one millisecond clock, and the scene and layer are looked up on each use
 * rather than stored.
 */
#include "runtime/camera/LHCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/camera/LHCameraTuning.h"
#include "runtime/camera/LHFollowedNode.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

namespace {

// A document number the camera may use as given.
bool usable(float v) {
  // Rejects NaN and both infinities; zero and negative numbers pass.
  return std::isfinite(v);
}

void logAlreadyLooking() {
  logFormat(
      "Camera",
      "Camera is already looking somewhere. Please first reset lookAt by calling resetLookAt");
}

}  // namespace

LHCamera* LHCamera::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHCamera>(dictionary, parent);
}

bool LHCamera::isLHCamera(const Node* node) {
  const LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol && protocol->isCamera();
}

LHCamera::LHCamera() : minimumZoom_(camera::kMinimumZoomAtConstruction) {}
LHCamera::~LHCamera() = default;

bool LHCamera::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  visitedOnce_ = false;
  // The flags are read inside the load, since the placement and minimum zoom below already depend
  // on them.
  LHLoadDocumentNode(*this, dictionary, parent,
                     {.children = false, .afterTransform = [&] {
                        if (dictionary->objectForKey("followedNodeUUID"))
                          followed_.setUuid(dictionary->stringForKey("followedNodeUUID"));
                        active_ = dictionary->boolForKey("activeCamera");
                        restrictToGameWorld_ = dictionary->boolForKey("restrictToGameWorld");
                      }});
  // The document places the camera over the point it looks at; the layer
  // position that shows that point at the screen centre is its mirror.
  const Size size = sceneSize();
  const Vec2 placed = getPosition();
  // The base setter is called directly because the position is restricted here already. In a 480
  // by 320 scene, a camera placed at (300, 160) asks for (240 - 300, 160 - 160), so (-60, 0)
  // before restriction.
  Node::setPosition(transformToRestrictivePosition(
      Vec2(size.width * 0.5f - placed.x, size.height * 0.5f - placed.y)));
  readMinimumZoom();
  if (dictionary->objectForKey("offset")) readFollowSettings(dictionary);
  return true;
}

// Takes the larger of the two ratios so that both axes stay covered. A 480 by 320 scene over a 960
// by 480 world gives max(320/480, 480/960), about 0.67; at 0.5 the world would be only 240 high.
void LHCamera::readMinimumZoom() {
  minimumZoom_ = camera::kMinimumZoom;
  LHScene* owner = scene();
  if (!restrictToGameWorld_ || !owner) return;
  const Rect world = owner->getGameWorldRect();
  const float worldWidth = std::fabs(world.size.width), worldHeight = std::fabs(world.size.height);
  const Size size = sceneSize();
  // A world larger than the screen must keep filling it.
  if (size.width < worldWidth || size.height < worldHeight)
    minimumZoom_ = std::max(size.height / worldHeight, size.width / worldWidth);
}

// Numbers that are not finite leave the current setting alone, and a zoom must also be above zero.
// The zoom is only stored here; performVisit applies it.
void LHCamera::readFollowSettings(LHDictionary* dictionary) {
  zoomOnPinchOrScroll_ = dictionary->boolForKey("zoomOnPinchOrScroll");
  lockX_ = dictionary->boolForKey("lockX");
  lockY_ = dictionary->boolForKey("lockY");
  const Size area = dictionary->sizeForKey("importantArea");
  if (usable(area.width) && usable(area.height)) importantAreaUnit_ = area;
  smoothMovement_ = dictionary->boolForKey("smoothMovement");
  const Vec2 offset = dictionary->pointForKey("offset");
  if (usable(offset.x) && usable(offset.y)) offsetUnit_ = offset;
  const float zoom = dictionary->floatForKey("zoomValue");
  if (usable(zoom) && zoom > 0) pendingZoom_ = zoom;
}

// A camera still being loaded may not be reachable from a scene yet, so the scene under
// construction stands in.
LHScene* LHCamera::scene() {
  if (LHScene* owner = LHScene::sceneOfNode(this)) return owner;
  return LHScene::sceneBeingLoaded();
}

LHGameWorldNode* LHCamera::gameWorld() {
  LHScene* owner = scene();
  return owner ? owner->getGameWorldNode() : nullptr;
}

Size LHCamera::sceneSize() {
  LHScene* owner = scene();
  return owner ? owner->getContentSize() : Size();
}

double LHCamera::now() {
  return Director::getInstance()->getTotalTime() * camera::kMillisecondsPerSecond;
}

void LHCamera::setActive(bool active) {
  if (LHScene* owner = scene()) {
    RefArray* cameras = getChildrenOfType<LHCamera>(owner);
    // Clearing comes first: this camera can be in the list too and would otherwise lose the flag
    // set below.
    for (const auto& object : *cameras) static_cast<LHCamera*>(object.get())->resetActiveState();
  }
  active_ = active;
  setSceneView();
}

Node* LHCamera::followedNode() {
  return followed_.resolve(this);
}

void LHCamera::followNode(Node* node) {
  followed_.set(node);
}

// --- zoom

float LHCamera::getZoomValue() {
  LHGameWorldNode* world = gameWorld();
  return world ? world->getScale() : 1.0f;
}

void LHCamera::setZoomValue(float value) {
  LHGameWorldNode* world = gameWorld();
  if (!world) return;
  // Scaled first, so the restriction holds for the scale being shown.
  world->setScale(value);
  world->setPosition(transformToRestrictivePosition(getPosition()));
}

// A new zoom replaces a running one and starts from the scale shown now, so there is no jump.
void LHCamera::startTimedZoom(float target, float seconds) {
  if (!active_) return;
  zooming_ = true;
  zoomDuration_ = seconds;
  zoomStartValue_ = getZoomValue();
  zoomTargetValue_ = std::max(target, minimumZoom_);
  zoomStartTime_ = now();
}

void LHCamera::zoomByValueInSeconds(float value, float seconds) {
  startTimedZoom(getZoomValue() + value, seconds);
}

void LHCamera::zoomToValueInSeconds(float value, float seconds) {
  startTimedZoom(value, seconds);
}

void LHCamera::advanceTimedZoom() {
  LHGameWorldNode* world = gameWorld();
  if (!zooming_ || !world) return;
  const double elapsed = now() - zoomStartTime_;
  // A duration of zero or less counts as finished, which also avoids dividing by zero.
  const double t =
      zoomDuration_ > 0 ? elapsed / (zoomDuration_ * camera::kMillisecondsPerSecond) : 1.0;
  // The minimum is applied again in case it has risen since the zoom started.
  zoomTargetValue_ = std::max(zoomTargetValue_, minimumZoom_);
  if (t >= 1.0) {
    world->setScale(zoomTargetValue_);
    zooming_ = false;
    return;
  }
  // Linear in time: from 1 to 2 over 4 seconds, 1 second in gives t = 0.25 and a scale of 1.25.
  world->setScale(float(zoomStartValue_ + (zoomTargetValue_ - zoomStartValue_) * t));
}

void LHCamera::pinchZoomWithScaleDeltaAndCenter(float delta, Vec2 centre) {
  LHGameWorldNode* world = gameWorld();
  if (!world) return;
  const float scale = world->getScale();
  const Vec2 q = world->convertToNodeSpaceAR(centre);
  const float next = std::max(minimumZoom_, scale + delta);
  world->setScale(next);
  // The layer shifts by what the scaling moved the point. With q = (100, 0) and a scale going from
  // 1 to 1.5, the request moves by 100 - 150 = -50 in x.
  setPosition(getPosition() + q * scale - q * next);
  performVisit();
}

// --- looks

void LHCamera::lookAtPositionInSeconds(Vec2 position, float seconds) {
  if (lookingAt_) {
    logAlreadyLooking();
    return;
  }
  lookTarget_ = position;
  lookAtNode_ = nullptr;
  lookStart_ = viewCentre_;
  lookStartTime_ = now();
  lookDuration_ = seconds;
  lookingAt_ = true;
}

void LHCamera::lookAtNodeInSeconds(Node* node, float seconds) {
  if (lookingAt_) {
    logAlreadyLooking();
    return;
  }
  if (!node) return;
  // The node is retained for the length of the look, so it outlives removal from the tree.
  lookAtNode_ = node;
  lookTarget_ = positionInGameWorld(node);
  lookStart_ = viewCentre_;
  lookStartTime_ = now();
  lookDuration_ = seconds;
  lookingAt_ = true;
}

void LHCamera::resetLookAtInSeconds(float seconds) {
  if (!lookingAt_) {
    logFormat("Camera",
              "[ lookAtPosition: inSeconds:] must be used first. Cannot reset camera look.");
    return;
  }
  // The way back starts at the look's target, read before the node is let go. lookingAt_ stays
  // true, so new looks are still refused during the return.
  lookStart_ = lookAtNode_ ? positionInGameWorld(lookAtNode_.get()) : lookTarget_;
  lookAtNode_ = nullptr;
  lookTarget_ = unlookedCentre_;
  lookStartTime_ = now();
  lookDuration_ = seconds;
  lookingAt_ = true;
  resettingLook_ = true;
}

// --- the frame

void LHCamera::setSceneView() {
  LHGameWorldNode* world = gameWorld();
  if (!active_ || !world) return;
  advanceTimedZoom();
  world->setPosition(transformToRestrictivePosition(getPosition()));
}

void LHCamera::performVisit() {
  if (!active_) return;
  if (pendingZoom_) {
    const float zoom = *pendingZoom_;
    // Cleared before use, so the document's zoom is applied once and later zooms are not
    // overridden.
    pendingZoom_.reset();
    setZoomValue(zoom);
  }
  // The look-ahead is updated before the position is worked out again below, so that step sees
  // this frame's travel of the followed node.
  if (Node* followed = followedNode()) updateLookAhead(positionInGameWorld(followed));
  visitActiveAnimation();
  // Re-placed from the followed node; a locked axis keeps the camera's own.
  if (followedNode()) setPosition(getPosition());
  setSceneView();
}

void LHCamera::visit(Renderer* renderer, const AffineTransform& parentTransform,
                     uint32_t parentFlags) {
  if (active_)
    performVisit();
  else
    visitActiveAnimation();
  // Without a renderer the camera work above still runs, but the engine's visit is skipped.
  if (renderer) Node::visit(renderer, parentTransform, parentFlags);
  visitedOnce_ = true;
}

}  // namespace cf

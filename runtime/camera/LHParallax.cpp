/*
 * Shifts parallax layers by how far a followed point has moved since it was first sampled. Each
 * visit advances the animation, samples the point with the world's scale set to 1, places the
 * layers, then puts the scale back. All of this comes before the engine's visit, so the children
 * are drawn at this frame's positions.
 */
#include "runtime/camera/LHParallax.h"

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/camera/LHCamera.h"
#include "runtime/camera/LHFollowedNode.h"
#include "runtime/camera/LHParallaxLayer.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

namespace {

LHGameWorldNode* gameWorldOf(Node* node) {
  LHScene* scene = LHScene::sceneOfNode(node);
  return scene ? scene->getGameWorldNode() : nullptr;
}

}  // namespace

LHParallax* LHParallax::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHParallax>(dictionary, parent);
}

LHParallax::LHParallax() = default;
LHParallax::~LHParallax() = default;

bool LHParallax::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent, {.afterChildren = [&] {
    if (dictionary->objectForKey("followedNodeUUID"))
      followed_.setUuid(dictionary->stringForKey("followedNodeUUID"));
  }});
  return true;
}

Node* LHParallax::followedNode() {
  return followed_.resolve(this);
}

void LHParallax::followNode(Node* node) {
  followed_.set(node);
}

bool LHParallax::followedPoint(Vec2& point) {
  point = getPosition();
  Node* followed = followedNode();
  if (!followed) return true;
  auto* camera = dynamic_cast<LHCamera*>(followed);
  // Returning false skips placeLayers, so the starting point is not taken from a world the camera
  // has yet to place.
  if (camera && !camera->visitedOnce()) return false;
  Vec2 shown = followed->convertToWorldSpaceAR(Vec2(0, 0));
  if (camera) {
    // The world as the camera shows it unzoomed; only the active camera
    // places the world, so another one's view is the world as it stands.
    if (camera->isActive()) camera->setZoomValue(1.0f);
    const LHScene* scene = LHScene::sceneOfNode(this);
    const Size design = scene ? scene->getDesignResolutionSize() : Size();
    shown = Vec2(design.width * 0.5f, design.height * 0.5f);
  }
  LHGameWorldNode* world = gameWorldOf(this);
  point = world ? world->convertToNodeSpaceAR(shown) : shown;
  return true;
}

void LHParallax::placeLayers(Vec2 point) {
  if (firstPoint_ == Vec2(0, 0)) firstPoint_ = point;
  if (lastPoint_ != point) {
    const Vec2 moved = point - firstPoint_;
    for (Node* child : getChildren()) {
      auto* layer = dynamic_cast<LHParallaxLayer*>(child);
      if (!layer) continue;
      // Worked out from the loaded position each time, so shifts do not add up over frames. With
      // start (100, 50), ratios 0.5 and 0 and a movement of (40, 10), the layer goes to (120, 50).
      const Vec2 start = layer->getInitialPosition();
      layer->setPosition(
          Vec2(start.x + moved.x * layer->getRatioX(), start.y + moved.y * layer->getRatioY()));
    }
  }
  lastPoint_ = point;
}

void LHParallax::transformLayerPositions() {
  // Measured unzoomed, so that a zoom does not read as a movement.
  LHGameWorldNode* world = gameWorldOf(this);
  const float scale = world ? world->getScale() : 1.0f;
  if (world) world->setScale(1.0f);
  Vec2 point;
  const bool sampled = followedPoint(point);
  if (sampled) placeLayers(point);
  if (world) world->setScale(scale);
  // followedPoint had an active camera place the world for zoom 1. Restoring the scale alone would
  // leave that position behind, so the camera places the world again for the real zoom.
  if (auto* camera = dynamic_cast<LHCamera*>(followed_.get());
      sampled && camera && camera->isActive())
    camera->setZoomValue(scale);
}

void LHParallax::visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags) {
  // Runs first because a parallax that follows nothing samples its own position, which the
  // animation may just have changed.
  visitActiveAnimation();
  transformLayerPositions();
  if (renderer) Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf

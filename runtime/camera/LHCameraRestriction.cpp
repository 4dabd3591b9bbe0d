// Where an LHCamera puts the game world layer: the followed view, looks and
// their resets, then the clamp to the game world rectangle. Split from
// LHCamera.cpp to keep the rules of one frame together.
#include <algorithm>

#include "runtime/LHScene.h"
#include "runtime/camera/LHCamera.h"
#include "runtime/camera/LHCameraTuning.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

namespace {

// The game world point shown at the screen centre for a layer position.
Vec2 centreShown(Vec2 layerPosition, Vec2 half, float scale) {
  if (scale == 0) return half - layerPosition;
  return (half - layerPosition) * (1.0f / scale);
}

}  // namespace

Vec2 LHCamera::positionInGameWorld(Node* node) {
  LHGameWorldNode* world = gameWorld();
  if (!world || node->getParent() == world) return node->getPosition();
  return world->convertToNodeSpace(node->convertToWorldSpaceAR(Vec2(0, 0)));
}

Vec2 LHCamera::transformToRestrictivePosition(Vec2 position) {
  LHGameWorldNode* world = gameWorld();
  const float scale = world ? world->getScale() : 1.0f;
  const Size size = sceneSize();
  const Vec2 half(size.width * 0.5f, size.height * 0.5f);
  Vec2 result = position;
  if (Node* followed = followedNode())
    result = followedViewPosition(followed, position, half, scale);
  unlookedCentre_ = centreShown(result, half, scale);
  if (std::optional<Vec2> look = lookViewPosition(half, scale)) result = *look;
  result = clampToGameWorld(result, scale);
  viewCentre_ = centreShown(result, half, scale);
  return result;
}

Vec2 LHCamera::followedViewPosition(Node* followed, Vec2 requested, Vec2 half, float scale) {
  const Size size = sceneSize();
  const Vec2 centred = half - positionInGameWorld(followed) * scale;
  Vec2 result = requested;
  if (!lockX_) result.x = centred.x - lookAheadOffset_.x;
  if (!lockY_) result.y = centred.y - lookAheadOffset_.y;
  return result + Vec2(offsetUnit_.x * size.width, offsetUnit_.y * size.height);
}

std::optional<Vec2> LHCamera::lookViewPosition(Vec2 half, float scale) {
  if (!lookingAt_) return std::nullopt;
  const double elapsed = now() - lookStartTime_;
  const double t =
      lookDuration_ > 0 ? elapsed / (lookDuration_ * camera::kMillisecondsPerSecond) : 1.0;
  const float f = float(std::min(t, 1.0));
  if (resettingLook_) {
    if (t >= 1.0) {
      // Back: the view is the one the camera has without a look.
      lookingAt_ = resettingLook_ = false;
      return std::nullopt;
    }
    return half - (lookStart_ + (unlookedCentre_ - lookStart_) * f) * scale;
  }
  if (lookAtNode_) lookTarget_ = positionInGameWorld(lookAtNode_.get());
  return half - (lookStart_ + (lookTarget_ - lookStart_) * f) * scale;
}

Vec2 LHCamera::clampToGameWorld(Vec2 p, float scale) {
  LHScene* owner = scene();
  if (!restrictToGameWorld_ || !owner) return p;
  const Rect world = owner->getGameWorldRect();
  if (world.equals(Rect())) return p;
  const Size size = sceneSize();
  const float ox = world.origin.x * scale, oy = world.origin.y * scale;
  const float w = world.size.width * scale, h = world.size.height * scale;
  // The later bound of each pair wins: a world narrower than the screen
  // keeps its left edge on the screen's, a shorter one its top on the top.
  p.x = std::max(p.x, size.width - (ox + w));
  p.x = std::min(p.x, -ox);
  p.y = std::min(p.y, -(oy + h));
  p.y = std::max(p.y, size.height - oy);
  return p;
}

void LHCamera::setPosition(const Vec2& position) {
  if (!active_) {
    Node::setPosition(position);
    return;
  }
  Vec2 r = transformToRestrictivePosition(position);
  if (lockX_) r.x = position.x;
  if (lockY_) r.y = position.y;
  Node::setPosition(r);
}

}  // namespace cf

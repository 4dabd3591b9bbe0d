/*
 * Converts in two ways. The first four functions add, subtract, multiply or divide the values of a
 * node's ancestors one by one and leave out the node's own rotation and scale. The last three use
 * the node's own space conversions, so everything those conversions apply counts too.
 */
#include "runtime/LHNodeTransform.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/LHUtils.h"

namespace cf {

namespace {

// Calls f on each ancestor below the first scene of the runtime.
template <class F>
void forEachAncestor(const Node* node, F&& f) {
  // A null node or one without a parent has no ancestors, so the callers return their input
  // unchanged.
  for (const Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
    const LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(p);
    if (protocol && protocol->isScene()) break;
    f(p);
  }
}

}  // namespace

float LHNodeTransform::globalAngleFromLocalAngle(const Node* node, float angle) {
  forEachAncestor(node, [&](const Node* p) { angle += p->getRotation(); });
  return angle;
}

float LHNodeTransform::localAngleFromGlobalAngle(const Node* node, float angle) {
  forEachAncestor(node, [&](const Node* p) { angle -= p->getRotation(); });
  return angle;
}

Vec2 LHNodeTransform::convertToWorldScale(const Node* node, Vec2 scale) {
  forEachAncestor(node, [&](const Node* p) {
    scale.x *= p->getScaleX();
    scale.y *= p->getScaleY();
  });
  return scale;
}

Vec2 LHNodeTransform::convertToNodeScale(const Node* node, Vec2 scale) {
  forEachAncestor(node, [&](const Node* p) {
    scale.x /= p->getScaleX();
    scale.y /= p->getScaleY();
  });
  return scale;
}

float LHNodeTransform::convertToWorldAngle(const Node* node, float angle) {
  // Node angles run clockwise but cos and sin run counter-clockwise, hence the minus here and
  // again on the result. With no rotation, 90 becomes the direction (0, -1), atan2 gives -90, and
  // the answer is 90.
  float r = -angle * kDegToRad;
  // Subtracting the converted origin cancels the translation and leaves only the direction.
  Vec2 d = node->convertToWorldSpace(Vec2(std::cos(r), std::sin(r))) -
           node->convertToWorldSpace(Vec2(0, 0));
  return float(LHUtils::LHNormalAbsoluteAngleDegrees(-std::atan2(d.y, d.x) * kRadToDeg));
}

float LHNodeTransform::convertToNodeAngle(const Node* node, float angle) {
  float r = -angle * kDegToRad;
  Vec2 d = node->convertToNodeSpace(Vec2(std::cos(r), std::sin(r))) -
           node->convertToNodeSpace(Vec2(0, 0));
  return float(LHUtils::LHNormalAbsoluteAngleDegrees(-std::atan2(d.y, d.x) * kRadToDeg));
}

Vec2 LHNodeTransform::unitForGlobalPosition(const Node* node, Vec2 position) {
  // Local (0, 0) is the centre of the content here: with a size of 100 x 50 it gives (0.5, 0.5),
  // and local (50, 25) gives (1, 1).
  Vec2 local = node->convertToNodeSpace(position);
  Size s = node->getContentSize();
  return {(local.x + s.width * 0.5f) / s.width, (local.y + s.height * 0.5f) / s.height};
}

}  // namespace cf

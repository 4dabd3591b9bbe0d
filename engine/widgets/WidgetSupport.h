#pragma once
// Small helpers the widgets share.

#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf::widgets {

// Running and drawn: neither the node nor a parent is hidden.
inline bool isShownOnStage(const Node* node) {
  if (!node->isRunning()) return false;
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

// The node's content rectangle contains the world point.
inline bool containsWorldPoint(const Node* node, const Vec2& worldPoint) {
  const Vec2 p = node->convertToNodeSpace(worldPoint);
  const Size& s = node->getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// The world-space bounds of a node's content rectangle under `nodeToWorld`.
inline Rect worldBounds(const Size& size, const AffineTransform& nodeToWorld) {
  const Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(size.width, 0)),
                           nodeToWorld.apply(Vec2(0, size.height)),
                           nodeToWorld.apply(Vec2(size.width, size.height))};
  Rect r(corners[0], Size(0, 0));
  for (const Vec2& c : corners) r = r.unionWithRect(Rect(c, Size(0, 0)));
  return r;
}

// The engine's visit of `node`, with drawing clipped to its content rectangle
// (widgets that scroll their children show only what lies inside them).
inline void visitClipped(Node* node, Renderer* renderer, const AffineTransform& parentTransform,
                         uint32_t parentFlags) {
  if (!node->isVisible() || !renderer) {
    node->Node::visit(renderer, parentTransform, parentFlags);
    return;
  }
  renderer->pushClipRect(
      worldBounds(node->getContentSize(), parentTransform * node->getNodeToParentTransform()));
  node->Node::visit(renderer, parentTransform, parentFlags);
  renderer->popClipRect();
}

}  // namespace cf::widgets

#pragma once
// Re-applies each child's own transform value through its (virtual) setter,
// so that children carrying bodies refresh them after their parent moved,
// turned or scaled. Shared by the runtime's body-carrying node classes.

#include "engine/scene/Node.h"

namespace cf::lhchildren {

inline void reapplyPositions(Node* node) {
  for (Node* child : node->getChildren()) child->setPosition(child->getPosition());
}
inline void reapplyRotations(Node* node) {
  for (Node* child : node->getChildren()) child->setRotation(child->getRotation());
}
inline void reapplyScaleX(Node* node) {
  for (Node* child : node->getChildren()) child->setScaleX(child->getScaleX());
}
inline void reapplyScaleY(Node* node) {
  for (Node* child : node->getChildren()) child->setScaleY(child->getScaleY());
}

}  // namespace cf::lhchildren

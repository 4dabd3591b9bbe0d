#pragma once
// Angles, scales and positions between a node's own space and the scene's.
// "Ancestors" are the parent, its parent and so on, stopping before the first
// LHScene (or at the root). Angles are degrees, clockwise positive.

#include "engine/math/Geometry.h"

namespace cf {

class Node;

class LHNodeTransform {
 public:
  // angle + the rotation of every ancestor.
  static float globalAngleFromLocalAngle(const Node* node, float angle);
  // angle − the rotation of every ancestor.
  static float localAngleFromGlobalAngle(const Node* node, float angle);
  // Scale times the product of the ancestors' scales, per axis.
  static Vec2 convertToWorldScale(const Node* node, Vec2 scale);
  // Scale divided by each ancestor's scale, per axis.
  static Vec2 convertToNodeScale(const Node* node, Vec2 scale);
  // A direction of the node's space as a world angle, in [0, 360).
  static float convertToWorldAngle(const Node* node, float angle);
  // A world direction as an angle of the node's space, in [0, 360).
  static float convertToNodeAngle(const Node* node, float angle);
  // A world position as a unit position of the node: (0.5, 0.5) is the
  // centre of its content, measured from its lower-left corner.
  static Vec2 unitForGlobalPosition(const Node* node, Vec2 position);
};

}  // namespace cf

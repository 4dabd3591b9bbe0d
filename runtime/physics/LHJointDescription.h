#pragma once
// Plain-text descriptions of joint nodes for tools (the inspector) and logs.

#include <string>

class b2Joint;

namespace cf {

class Node;

class LHJointDescription {
 public:
  // One line for a joint node, e.g.
  //   LHRevoluteJoint A "spriteA" at {214.8,364} B "spriteB" at {302.2,384} joint: revolute
  // with the anchors in the joint node's space (points); a node not found
  // shows as its uuid with "(missing)", a joint not made as "joint: none".
  // Gear joints add the two coupled joints and the ratio. "" for a node that
  // is not a joint node.
  static std::string describeJointNode(Node* node);
  // "distance", "revolute", ... for a Box2D joint; "none" for nullptr.
  static const char* jointTypeName(const b2Joint* joint);
};

}  // namespace cf

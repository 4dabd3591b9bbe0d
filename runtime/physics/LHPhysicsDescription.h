#pragma once
// Plain-text descriptions of bodies for tools (the inspector) and logs.

#include <string>

class b2Body;
class b2Fixture;

namespace cf {

class Node;

class LHPhysicsDescription {
 public:
  // "static", "kinematic" or "dynamic".
  static const char* bodyTypeName(const b2Body* body);
  // "circle", "edge", "polygon" or "chain".
  static const char* fixtureTypeName(const b2Fixture* fixture);
  // One line: the body type, its fixture count and each fixture as
  // type "shape name"#id (vertex count or radius in metres); "no body" when
  // the node carries none.
  static std::string describeBodyOfNode(Node* node);
  static std::string describeBody(const b2Body* body);
};

}  // namespace cf

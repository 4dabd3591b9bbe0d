#pragma once
// One-line descriptions of a node's animations for tools (the inspector)
// and diagnostics.

#include <string>

namespace cf {

class LHAnimationProperty;
class Node;

class LHAnimationDescription {
 public:
  // `anim "NAME" frames=F fps=S repetitions=R [active] [running] tracks=T,...`
  // per animation, joined by "; " ("running": the node's active animation
  // now); "" for a node without animations.
  static std::string describeAnimations(Node* node);
  // The document "type" of the property's class ("LHPositionProperty", ...).
  static const char* propertyTypeName(const LHAnimationProperty* property);
};

}  // namespace cf

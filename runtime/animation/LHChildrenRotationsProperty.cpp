/*
 * Creates a rotations track for descendants; a subproperty is a plain LHRotationProperty tied to
 * one node.
 */
#include "runtime/animation/LHChildrenRotationsProperty.h"

namespace cf {

LHChildrenRotationsProperty* LHChildrenRotationsProperty::createWithDictionary(
    LHDictionary* dictionary, LHAnimation* animation) {
  return LHCreateProperty<LHChildrenRotationsProperty>(dictionary, animation);
}

LHAnimationProperty* LHChildrenRotationsProperty::newSubpropertyForNode(
    LHNodeAnimationProtocol* node) {
  LHAnimationProperty* sub = LHRotationProperty::createWithDictionary(nullptr, animation());
  // The node is set after creation because creation takes just the animation.
  if (sub) sub->setSubpropertyNode(node);
  return sub;
}

}  // namespace cf

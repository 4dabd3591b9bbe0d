/*
 * Creates a descendants' opacity track and, per node, an empty LHOpacityProperty bound to that
 * node within the same animation.
 */
#include "runtime/animation/LHChildrenOpacitiesProperty.h"

namespace cf {

LHChildrenOpacitiesProperty* LHChildrenOpacitiesProperty::createWithDictionary(
    LHDictionary* dictionary, LHAnimation* animation) {
  return LHCreateProperty<LHChildrenOpacitiesProperty>(dictionary, animation);
}

LHAnimationProperty* LHChildrenOpacitiesProperty::newSubpropertyForNode(
    LHNodeAnimationProtocol* node) {
  // A null dictionary is valid here: LHOpacityProperty then starts empty.
  LHAnimationProperty* sub = LHOpacityProperty::createWithDictionary(nullptr, animation());
  if (sub) sub->setSubpropertyNode(node);
  return sub;
}

}  // namespace cf

/*
 * Creates a positions track for descendants and hands out empty single-node tracks that share its
 * animation.
 */
#include "runtime/animation/LHChildrenPositionsProperty.h"

namespace cf {

LHChildrenPositionsProperty* LHChildrenPositionsProperty::createWithDictionary(
    LHDictionary* dictionary, LHAnimation* animation) {
  return LHCreateProperty<LHChildrenPositionsProperty>(dictionary, animation);
}

LHAnimationProperty* LHChildrenPositionsProperty::newSubpropertyForNode(
    LHNodeAnimationProtocol* node) {
  // LHPositionProperty accepts a null dictionary and then holds no frames.
  LHAnimationProperty* sub = LHPositionProperty::createWithDictionary(nullptr, animation());
  if (sub) sub->setSubpropertyNode(node);
  return sub;
}

}  // namespace cf

/*
 * Creates a scales track for descendants and, on request, an LHScaleProperty for one node under
 * the same animation.
 */
#include "runtime/animation/LHChildrenScalesProperty.h"

namespace cf {

LHChildrenScalesProperty* LHChildrenScalesProperty::createWithDictionary(LHDictionary* dictionary,
                                                                         LHAnimation* animation) {
  return LHCreateProperty<LHChildrenScalesProperty>(dictionary, animation);
}

LHAnimationProperty* LHChildrenScalesProperty::newSubpropertyForNode(
    LHNodeAnimationProtocol* node) {
  // No dictionary means no frames yet; the track still knows its animation.
  LHAnimationProperty* sub = LHScaleProperty::createWithDictionary(nullptr, animation());
  if (sub) sub->setSubpropertyNode(node);
  return sub;
}

}  // namespace cf

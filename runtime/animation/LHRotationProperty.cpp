/*
 * Builds a rotation track from LHRotationFrame keys; LHChildrenRotationsProperty inherits the same
 * loading.
 */
#include "runtime/animation/LHRotationProperty.h"

#include "runtime/animation/LHRotationFrame.h"

namespace cf {

LHRotationProperty* LHRotationProperty::createWithDictionary(LHDictionary* dictionary,
                                                             LHAnimation* animation) {
  return LHCreateProperty<LHRotationProperty>(dictionary, animation);
}

bool LHRotationProperty::initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) {
  // An empty track is a success, since LHChildrenRotationsProperty::newSubpropertyForNode asks for
  // one with null.
  if (!dictionary) {
    setAnimation(animation);
    return true;
  }
  if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
  readFramesOfClass<LHRotationFrame>(dictionary);
  return true;
}

}  // namespace cf

/*
 * Builds a position track whose keys are LHPositionFrame objects, or an empty one for a single
 * descendant.
 */
#include "runtime/animation/LHPositionProperty.h"

#include "runtime/animation/LHPositionFrame.h"

namespace cf {

LHPositionProperty* LHPositionProperty::createWithDictionary(LHDictionary* dictionary,
                                                             LHAnimation* animation) {
  return LHCreateProperty<LHPositionProperty>(dictionary, animation);
}

bool LHPositionProperty::initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) {
  if (!dictionary) {
    // The base initialiser is skipped on this path, so just the animation is set.
    setAnimation(animation);
    return true;
  }
  if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
  readFramesOfClass<LHPositionFrame>(dictionary);
  return true;
}

}  // namespace cf

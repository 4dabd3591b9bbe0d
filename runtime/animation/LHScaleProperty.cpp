/*
 * Builds a scale track: LHScaleFrame keys with a dictionary, no keys without one.
 */
#include "runtime/animation/LHScaleProperty.h"

#include "runtime/animation/LHScaleFrame.h"

namespace cf {

LHScaleProperty* LHScaleProperty::createWithDictionary(LHDictionary* dictionary,
                                                       LHAnimation* animation) {
  return LHCreateProperty<LHScaleProperty>(dictionary, animation);
}

bool LHScaleProperty::initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) {
  // Handled before the base initialiser, which is thus called with a real dictionary here.
  if (!dictionary) {
    setAnimation(animation);
    return true;
  }
  if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
  readFramesOfClass<LHScaleFrame>(dictionary);
  return true;
}

}  // namespace cf

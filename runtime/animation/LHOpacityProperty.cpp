/*
 * Builds an opacity track, either filled with LHOpacityFrame keys or left empty.
 */
#include "runtime/animation/LHOpacityProperty.h"

#include "runtime/animation/LHOpacityFrame.h"

namespace cf {

LHOpacityProperty* LHOpacityProperty::createWithDictionary(LHDictionary* dictionary,
                                                           LHAnimation* animation) {
  return LHCreateProperty<LHOpacityProperty>(dictionary, animation);
}

bool LHOpacityProperty::initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) {
  if (!dictionary) {
    // Descendants' tracks create subproperties this way, so a missing dictionary counts as
    // success.
    setAnimation(animation);
    return true;
  }
  if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
  // Frames are read once the base has accepted the dictionary.
  readFramesOfClass<LHOpacityFrame>(dictionary);
  return true;
}

}  // namespace cf

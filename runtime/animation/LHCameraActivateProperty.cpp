/*
 * Builds the camera activation track, reading plain LHFrame objects because the frame number is
 * all such a key needs.
 */
#include "runtime/animation/LHCameraActivateProperty.h"

#include "runtime/animation/LHFrame.h"

namespace cf {

LHCameraActivateProperty* LHCameraActivateProperty::createWithDictionary(LHDictionary* dictionary,
                                                                         LHAnimation* animation) {
  return LHCreateProperty<LHCameraActivateProperty>(dictionary, animation);
}

bool LHCameraActivateProperty::initWithDictionary(LHDictionary* dictionary,
                                                  LHAnimation* animation) {
  // The base initialiser rejects a missing dictionary, so the empty track is set up here, with
  // just its animation.
  if (!dictionary) {
    setAnimation(animation);
    return true;
  }
  if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
  readFramesOfClass<LHFrame>(dictionary);
  return true;
}

}  // namespace cf

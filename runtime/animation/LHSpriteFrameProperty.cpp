/*
 * Builds a sprite-frame track from LHSpriteFrame keys, or an empty one to serve as a subproperty.
 */
#include "runtime/animation/LHSpriteFrameProperty.h"

#include "runtime/animation/LHSpriteFrame.h"

namespace cf {

LHSpriteFrameProperty* LHSpriteFrameProperty::createWithDictionary(LHDictionary* dictionary,
                                                                   LHAnimation* animation) {
  return LHCreateProperty<LHSpriteFrameProperty>(dictionary, animation);
}

bool LHSpriteFrameProperty::initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) {
  if (!dictionary) {
    // LHChildrenSpriteFramesProperty passes null and sets the node afterwards, so the animation
    // alone is enough.
    setAnimation(animation);
    return true;
  }
  if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
  readFramesOfClass<LHSpriteFrame>(dictionary);
  return true;
}

}  // namespace cf

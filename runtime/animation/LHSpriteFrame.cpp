/*
 * Loads a key that carries one frame name for its track, with no map by node id.
 */
#include "runtime/animation/LHSpriteFrame.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHSpriteFrame* LHSpriteFrame::createWithDictionary(LHDictionary* dictionary,
                                                   LHAnimationProperty* property) {
  return LHCreateFrame<LHSpriteFrame>(dictionary, property);
}

bool LHSpriteFrame::initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  // Fails on a null dictionary before the name is read.
  if (!LHFrame::initWithDictionary(dictionary, property)) return false;
  spriteFrameName_ = dictionary->stringForKey("spriteSheetName");
  return true;
}

}  // namespace cf

/*
 * Reads a key's timeline position and links it to its track.
 */
#include "runtime/animation/LHFrame.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHFrame* LHFrame::createWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  return LHCreateFrame<LHFrame>(dictionary, property);
}

bool LHFrame::initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  // Subclasses rely on this refusal: they read the dictionary right after it.
  if (!dictionary) return false;
  frameNumber_ = dictionary->intForKey("frameIndex");
  property_ = property;
  return true;
}

}  // namespace cf

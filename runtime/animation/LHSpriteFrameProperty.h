#pragma once
// A track of the sheet frame a sprite shows.

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHSpriteFrameProperty : public LHAnimationProperty {
 public:
  static LHSpriteFrameProperty* createWithDictionary(LHDictionary* dictionary,
                                                     LHAnimation* animation);

  // Without a dictionary: an empty track.
  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override;
};

}  // namespace cf

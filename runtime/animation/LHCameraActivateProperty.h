#pragma once
// A track of when a camera becomes the active one; its frames carry only their frame numbers.

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHCameraActivateProperty : public LHAnimationProperty {
 public:
  static LHCameraActivateProperty* createWithDictionary(LHDictionary* dictionary,
                                                        LHAnimation* animation);

  // Without a dictionary: an empty track.
  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override;
};

}  // namespace cf

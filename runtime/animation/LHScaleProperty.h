#pragma once
// A track of the node's x and y scale.

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHScaleProperty : public LHAnimationProperty {
 public:
  static LHScaleProperty* createWithDictionary(LHDictionary* dictionary, LHAnimation* animation);

  // Without a dictionary: an empty track.
  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override;
};

}  // namespace cf

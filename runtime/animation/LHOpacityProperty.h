#pragma once
// A track of the node's opacity.

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHOpacityProperty : public LHAnimationProperty {
 public:
  static LHOpacityProperty* createWithDictionary(LHDictionary* dictionary, LHAnimation* animation);

  // Without a dictionary: an empty track.
  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override;
};

}  // namespace cf

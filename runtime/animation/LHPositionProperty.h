#pragma once
// A track of the node's position.

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHPositionProperty : public LHAnimationProperty {
 public:
  static LHPositionProperty* createWithDictionary(LHDictionary* dictionary, LHAnimation* animation);

  // Without a dictionary: an empty track.
  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override;
};

}  // namespace cf

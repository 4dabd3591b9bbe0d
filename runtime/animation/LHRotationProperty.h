#pragma once
// A track of the node's rotation.

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHRotationProperty : public LHAnimationProperty {
 public:
  static LHRotationProperty* createWithDictionary(LHDictionary* dictionary, LHAnimation* animation);

  // Without a dictionary: an empty track.
  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override;
};

}  // namespace cf

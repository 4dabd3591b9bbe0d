#pragma once
// The sprite frames of some descendants: it has no frames of its own and
// acts only through its subproperties (one LHSpriteFrameProperty per
// descendant that changes frames).

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHChildrenSpriteFramesProperty : public LHAnimationProperty {
 public:
  static LHChildrenSpriteFramesProperty* createWithDictionary(LHDictionary* dictionary,
                                                              LHAnimation* animation);

  LHAnimationProperty* newSubpropertyForNode(LHNodeAnimationProtocol* node) override;
};

}  // namespace cf

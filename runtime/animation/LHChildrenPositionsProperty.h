#pragma once
// A track of the positions of every runtime node below the animated node, each
// frame holding one value per descendant; a descendant with a track of its
// own (a subproperty, a LHPositionProperty) is left to that track.

#include "runtime/animation/LHPositionProperty.h"

namespace cf {

class LHChildrenPositionsProperty : public LHPositionProperty {
 public:
  static LHChildrenPositionsProperty* createWithDictionary(LHDictionary* dictionary,
                                                           LHAnimation* animation);

  LHAnimationProperty* newSubpropertyForNode(LHNodeAnimationProtocol* node) override;
};

}  // namespace cf

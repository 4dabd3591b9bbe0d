#pragma once
// A track of the rotations of every runtime node below the animated node, each
// frame holding one value per descendant; a descendant with a track of its
// own (a subproperty, a LHRotationProperty) is left to that track.

#include "runtime/animation/LHRotationProperty.h"

namespace cf {

class LHChildrenRotationsProperty : public LHRotationProperty {
 public:
  static LHChildrenRotationsProperty* createWithDictionary(LHDictionary* dictionary,
                                                           LHAnimation* animation);

  LHAnimationProperty* newSubpropertyForNode(LHNodeAnimationProtocol* node) override;
};

}  // namespace cf

#pragma once
// A track of the opacities of every runtime node below the animated node, each
// frame holding one value per descendant; a descendant with a track of its
// own (a subproperty, a LHOpacityProperty) is left to that track.

#include "runtime/animation/LHOpacityProperty.h"

namespace cf {

class LHChildrenOpacitiesProperty : public LHOpacityProperty {
 public:
  static LHChildrenOpacitiesProperty* createWithDictionary(LHDictionary* dictionary,
                                                           LHAnimation* animation);

  LHAnimationProperty* newSubpropertyForNode(LHNodeAnimationProtocol* node) override;
};

}  // namespace cf

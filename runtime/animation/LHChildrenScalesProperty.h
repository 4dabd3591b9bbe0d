#pragma once
// A track of the scales of every runtime node below the animated node, each
// frame holding one value per descendant; a descendant with a track of its
// own (a subproperty, a LHScaleProperty) is left to that track.

#include "runtime/animation/LHScaleProperty.h"

namespace cf {

class LHChildrenScalesProperty : public LHScaleProperty {
 public:
  static LHChildrenScalesProperty* createWithDictionary(LHDictionary* dictionary,
                                                        LHAnimation* animation);

  LHAnimationProperty* newSubpropertyForNode(LHNodeAnimationProtocol* node) override;
};

}  // namespace cf

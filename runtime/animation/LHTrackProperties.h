#pragma once
// The animated properties that are one track of key frames of one class: a
// node's position, rotation, x and y scale, opacity and sheet frame; and, for
// the first four, the track of the same value of every runtime node below
// the animated node, each frame holding one value per descendant (a
// descendant with a track of its own, a subproperty, is left to that track).
// Each is one class template below and one line of the table at the end;
// the document names them by class (runtime/LHNodeTypeNames.h).

#include "runtime/animation/LHAnimationProperty.h"
#include "runtime/animation/LHOpacityFrame.h"
#include "runtime/animation/LHPositionFrame.h"
#include "runtime/animation/LHRotationFrame.h"
#include "runtime/animation/LHScaleFrame.h"
#include "runtime/animation/LHSpriteFrame.h"

namespace cf {

// One node's track of `Frame` key frames.
template <class Frame>
class LHFrameTrackProperty : public LHAnimationProperty {
 public:
  // Autoreleased, or nullptr; without a dictionary, an empty track.
  static LHFrameTrackProperty* createWithDictionary(LHDictionary* dictionary,
                                                    LHAnimation* animation) {
    return LHCreateProperty<LHFrameTrackProperty>(dictionary, animation);
  }

  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override {
    if (!dictionary) {
      setAnimation(animation);
      return true;
    }
    if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
    this->template readFramesOfClass<Frame>(dictionary);
    return true;
  }
};

// The descendants' track of `Single`'s value; it is a `Single` too, so a
// test for the descendants' class comes before the test for `Single`.
template <class Single>
class LHDescendantsTrackProperty : public Single {
 public:
  static LHDescendantsTrackProperty* createWithDictionary(LHDictionary* dictionary,
                                                          LHAnimation* animation) {
    return LHCreateProperty<LHDescendantsTrackProperty>(dictionary, animation);
  }

  // An empty `Single` track for `node`.
  LHAnimationProperty* newSubpropertyForNode(LHNodeAnimationProtocol* node) override {
    LHAnimationProperty* sub = Single::createWithDictionary(nullptr, this->animation());
    if (sub) sub->setSubpropertyNode(node);
    return sub;
  }
};

using LHPositionProperty = LHFrameTrackProperty<LHPositionFrame>;
using LHChildrenPositionsProperty = LHDescendantsTrackProperty<LHPositionProperty>;
using LHRotationProperty = LHFrameTrackProperty<LHRotationFrame>;
using LHChildrenRotationsProperty = LHDescendantsTrackProperty<LHRotationProperty>;
using LHScaleProperty = LHFrameTrackProperty<LHScaleFrame>;
using LHChildrenScalesProperty = LHDescendantsTrackProperty<LHScaleProperty>;
using LHOpacityProperty = LHFrameTrackProperty<LHOpacityFrame>;
using LHChildrenOpacitiesProperty = LHDescendantsTrackProperty<LHOpacityProperty>;
using LHSpriteFrameProperty = LHFrameTrackProperty<LHSpriteFrame>;

}  // namespace cf

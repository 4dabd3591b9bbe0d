/*
 * Builds the track itself and, for one given node, an empty sprite-frame track tied to that node.
 */
#include "runtime/animation/LHChildrenSpriteFramesProperty.h"

#include "runtime/animation/LHTrackProperties.h"

namespace cf {

LHChildrenSpriteFramesProperty* LHChildrenSpriteFramesProperty::createWithDictionary(
    LHDictionary* dictionary, LHAnimation* animation) {
  return LHCreateProperty<LHChildrenSpriteFramesProperty>(dictionary, animation);
}

LHAnimationProperty* LHChildrenSpriteFramesProperty::newSubpropertyForNode(
    LHNodeAnimationProtocol* node) {
  // The null dictionary makes a track without frames, which still belongs to the same animation as
  // this one.
  LHAnimationProperty* sub = LHSpriteFrameProperty::createWithDictionary(nullptr, animation());
  if (sub) sub->setSubpropertyNode(node);
  return sub;
}

}  // namespace cf

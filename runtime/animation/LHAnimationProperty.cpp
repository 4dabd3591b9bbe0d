/*
 * Builds animation tracks from document dictionaries and keeps the descendants' tracks nested
 * inside them. The "type" string selects a creator from a table, and the created object's
 * initWithDictionary runs the shared part here, which stores the animation and then loads
 * "subproperties". Each nested track comes from the virtual newSubpropertyForNode, is linked to
 * its parent and node, initialised with its own entry and only then stored.
 */
#include "runtime/animation/LHAnimationProperty.h"

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <map>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/LHNodeTypeNames.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHCameraActivateProperty.h"
#include "runtime/animation/LHChildrenSpriteFramesProperty.h"
#include "runtime/animation/LHFrame.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/animation/LHRootBoneProperty.h"
#include "runtime/animation/LHTrackProperties.h"

namespace cf {

namespace {

using PropertyMaker = std::function<LHAnimationProperty*(LHDictionary*, LHAnimation*)>;

// Wraps T's static creator in the table's common signature. T must declare its own
// createWithDictionary: the one inherited from the base would look the same type up again and
// recurse without end.
template <class T>
PropertyMaker maker() {
  return [](LHDictionary* d, LHAnimation* a) -> LHAnimationProperty* {
    return T::createWithDictionary(d, a);
  };
}

const std::map<std::string, PropertyMaker>& propertyClasses() {
  // Built on the first call, so it does not depend on the initialisation order of other files'
  // statics.
  static const std::map<std::string, PropertyMaker> classes = {
      {propertytype::kPosition, maker<LHPositionProperty>()},
      {propertytype::kChildrenPositions, maker<LHChildrenPositionsProperty>()},
      {propertytype::kRotation, maker<LHRotationProperty>()},
      {propertytype::kChildrenRotations, maker<LHChildrenRotationsProperty>()},
      {propertytype::kScale, maker<LHScaleProperty>()},
      {propertytype::kChildrenScales, maker<LHChildrenScalesProperty>()},
      {propertytype::kOpacity, maker<LHOpacityProperty>()},
      {propertytype::kChildrenOpacities, maker<LHChildrenOpacitiesProperty>()},
      {propertytype::kSpriteFrame, maker<LHSpriteFrameProperty>()},
      {propertytype::kChildrenSpriteFrames, maker<LHChildrenSpriteFramesProperty>()},
      {propertytype::kRootBone, maker<LHRootBoneProperty>()},
      {propertytype::kCameraActivate, maker<LHCameraActivateProperty>()},
  };
  return classes;
}

}  // namespace

LHAnimationProperty* LHAnimationProperty::createWithDictionary(LHDictionary* dictionary,
                                                               LHAnimation* animation) {
  std::string type = dictionary ? dictionary->stringForKey("type") : std::string();
  auto it = propertyClasses().find(type);
  if (it != propertyClasses().end()) return it->second(dictionary, animation);
  logFormat("Animation", "COULD NOT FIND ANIMATION PROPETY %s", inputExcerpt(type).c_str());
  // With no dictionary the base initialisation fails and this returns nullptr.
  return LHCreateProperty<LHAnimationProperty>(dictionary, animation);
}

LHAnimationProperty::LHAnimationProperty() : keyFrames_(RefPtr<RefArray>::adopt(new RefArray())) {}

LHAnimationProperty::~LHAnimationProperty() = default;

bool LHAnimationProperty::initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) {
  if (!dictionary) return false;
  // Must be set before the subproperties load, since they find the owner node through it.
  animation_ = animation;
  if (LHDictionary* subs = dictionary->dictForKey("subproperties"))
    if (!loadSubproperties(subs)) return false;
  return true;
}

bool LHAnimationProperty::loadSubproperties(LHDictionary* subs) {
  LHNodeAnimationProtocol* owner = animation_ ? animation_->node() : nullptr;
  auto* ownerProtocol = dynamic_cast<LHNodeProtocol*>(owner);
  // Without an owner no descendant can be looked up, so the whole property fails; a single bad
  // entry below is merely skipped.
  if (!ownerProtocol) return false;
  for (const auto& [uuid, object] : *subs) {
    LHDictionary* entry = LHDictionary::fromObject(object.get());
    if (!entry) continue;
    // The search starts at the animation's node even when this track is itself a subproperty.
    auto* descendant = dynamic_cast<LHNodeAnimationProtocol*>(
        ownerProtocol->getChildNodeWithUUID(std::string(uuid)));
    if (!descendant) continue;
    // Held here so that a track whose initialisation fails is let go on the way out of the
    // iteration.
    RefPtr<LHAnimationProperty> sub = newSubpropertyForNode(descendant);
    if (!sub) continue;
    sub->setParentProperty(this);
    // Set before addSubproperty, which takes the storage key from this node and ignores a track
    // without one.
    sub->setSubpropertyNode(descendant);
    if (!sub->initWithDictionary(entry, animation_)) continue;
    addSubproperty(sub.get());
  }
  return true;
}

LHAnimationProperty* LHAnimationProperty::newSubpropertyForNode(LHNodeAnimationProtocol*) {
  // The base makes no track, so loadSubproperties skips every entry for a class that doesn't
  // override this.
  logFormat("Animation", "SUBCLASSERS NEED TO IMPLEMENT newSubpropertyForNode");
  return nullptr;
}

void LHAnimationProperty::addKeyFrame(LHFrame* frame) {
  if (!frame || keyFrames_->containsObject(frame)) return;
  // Appended without sorting: the ascending frame order has to come from the caller or the order
  // of "Frames".
  keyFrames_->addObject(frame);
}

LHAnimationProperty* LHAnimationProperty::subpropertyForUUID(const std::string& uuid) const {
  for (const auto& [id, sub] : subproperties_)
    if (id == uuid) return sub.get();
  return nullptr;
}

// The array is a snapshot; later additions and removals don't show in it.
RefArray* LHAnimationProperty::allSubproperties() const {
  RefArray* all = RefArray::create();
  for (const auto& entry : subproperties_) all->addObject(entry.second.get());
  return all;
}

void LHAnimationProperty::addSubproperty(LHAnimationProperty* property) {
  if (!property) return;
  auto* protocol = dynamic_cast<LHNodeProtocol*>(property->subpropertyNode());
  // A track without a node casts to nullptr here and is ignored like one without an id.
  std::string uuid = protocol ? protocol->getUuid() : std::string();
  if (uuid.empty()) return;
  property->setParentProperty(this);
  for (auto& entry : subproperties_)
    if (entry.first == uuid) {
      // Replacing in place keeps the position: with A, B, C stored, a new track for B stays at
      // index 1.
      entry.second = property;
      return;
    }
  subproperties_.emplace_back(uuid, property);
}

void LHAnimationProperty::removeSubproperty(LHAnimationProperty* property) {
  for (auto it = subproperties_.begin(); it != subproperties_.end(); ++it)
    if (it->second.get() == property) {
      // Erasing invalidates the iterator and may release the property, so the loop ends here.
      subproperties_.erase(it);
      return;
    }
}

}  // namespace cf

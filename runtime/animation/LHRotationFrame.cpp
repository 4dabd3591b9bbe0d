/*
 * Loads one key's rotations into a map by node id and answers lookups from it.
 */
#include "runtime/animation/LHRotationFrame.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHRotationFrame* LHRotationFrame::createWithDictionary(LHDictionary* dictionary,
                                                       LHAnimationProperty* property) {
  return LHCreateFrame<LHRotationFrame>(dictionary, property);
}

bool LHRotationFrame::initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  // The frame number and owning track are set here, before the values.
  if (!LHFrame::initWithDictionary(dictionary, property)) return false;
  if (LHDictionary* entries = dictionary->dictForKey("rotations"))
    for (const auto& entry : *entries)
      values_[std::string(entry.first)] = entries->floatForKey(entry.first);
  return true;
}

float LHRotationFrame::rotationForUUID(const std::string& uuid) const {
  auto it = values_.find(uuid);
  // Zero degrees stands for a missing id; values() shows whether one was stored.
  return it == values_.end() ? 0.0f : it->second;
}

}  // namespace cf

/*
 * Loads one key's opacities into a map by node id and answers lookups from it.
 */
#include "runtime/animation/LHOpacityFrame.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHOpacityFrame* LHOpacityFrame::createWithDictionary(LHDictionary* dictionary,
                                                     LHAnimationProperty* property) {
  return LHCreateFrame<LHOpacityFrame>(dictionary, property);
}

bool LHOpacityFrame::initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  // The base call comes first: it rejects a null dictionary before the lookup below.
  if (!LHFrame::initWithDictionary(dictionary, property)) return false;
  if (LHDictionary* entries = dictionary->dictForKey("opacities"))
    for (const auto& entry : *entries)
      values_[std::string(entry.first)] = entries->floatForKey(entry.first);
  return true;
}

float LHOpacityFrame::opacityForUUID(const std::string& uuid) const {
  auto it = values_.find(uuid);
  // A missing id reads as fully transparent, the same as a stored 0.
  return it == values_.end() ? 0.0f : it->second;
}

}  // namespace cf

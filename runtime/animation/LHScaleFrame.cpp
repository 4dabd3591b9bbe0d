/*
 * Loads one key's scales, parsed as sizes, into a map by node id.
 */
#include "runtime/animation/LHScaleFrame.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHScaleFrame* LHScaleFrame::createWithDictionary(LHDictionary* dictionary,
                                                 LHAnimationProperty* property) {
  return LHCreateFrame<LHScaleFrame>(dictionary, property);
}

bool LHScaleFrame::initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  // When the base fails, LHCreateFrame drops the frame and returns null.
  if (!LHFrame::initWithDictionary(dictionary, property)) return false;
  if (LHDictionary* entries = dictionary->dictForKey("scales"))
    for (const auto& entry : *entries)
      values_[std::string(entry.first)] = entries->sizeForKey(entry.first);
  return true;
}

Size LHScaleFrame::scaleForUUID(const std::string& uuid) const {
  auto it = values_.find(uuid);
  // A missing id gives scale 0, which would shrink a node to nothing, rather than a neutral 1.
  return it == values_.end() ? Size(0, 0) : it->second;
}

}  // namespace cf

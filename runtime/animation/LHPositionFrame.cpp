/*
 * Loads one key's positions, read as points, into a map by node id.
 */
#include "runtime/animation/LHPositionFrame.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHPositionFrame* LHPositionFrame::createWithDictionary(LHDictionary* dictionary,
                                                       LHAnimationProperty* property) {
  return LHCreateFrame<LHPositionFrame>(dictionary, property);
}

bool LHPositionFrame::initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  // Stops on a null dictionary, which the next lookup would dereference.
  if (!LHFrame::initWithDictionary(dictionary, property)) return false;
  if (LHDictionary* entries = dictionary->dictForKey("positions"))
    for (const auto& entry : *entries)
      values_[std::string(entry.first)] = entries->pointForKey(entry.first);
  return true;
}

Vec2 LHPositionFrame::positionForUUID(const std::string& uuid) const {
  auto it = values_.find(uuid);
  // The origin may also be a stored value; values() tells a missing id from a real (0, 0).
  return it == values_.end() ? Vec2(0, 0) : it->second;
}

}  // namespace cf

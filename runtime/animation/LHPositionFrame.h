#pragma once
// A key frame holding positions in points, document orientation (y downward), one per node unique
// id ("positions"): a single-node track stores its node's value, a descendants' track one value per
// descendant.

#include <map>
#include <string>

#include "engine/math/Geometry.h"
#include "runtime/animation/LHFrame.h"

namespace cf {

class LHPositionFrame : public LHFrame {
 public:
  static LHPositionFrame* createWithDictionary(LHDictionary* dictionary,
                                               LHAnimationProperty* property);

  bool initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) override;

  // The value stored for the node; Vec2(0, 0) when the frame has none.
  Vec2 positionForUUID(const std::string& uuid) const;
  const std::map<std::string, Vec2>& values() const { return values_; }

 private:
  std::map<std::string, Vec2> values_;
};

}  // namespace cf

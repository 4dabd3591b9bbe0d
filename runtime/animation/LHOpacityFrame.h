#pragma once
// A key frame holding opacities, 0 to 255, one per node unique id ("opacities"): a
// single-node track stores its node's value, a descendants' track one value
// per descendant.

#include <map>
#include <string>

#include "engine/math/Geometry.h"
#include "runtime/animation/LHFrame.h"

namespace cf {

class LHOpacityFrame : public LHFrame {
 public:
  static LHOpacityFrame* createWithDictionary(LHDictionary* dictionary,
                                              LHAnimationProperty* property);

  bool initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) override;

  // The value stored for the node; 0.0f when the frame has none.
  float opacityForUUID(const std::string& uuid) const;
  const std::map<std::string, float>& values() const { return values_; }

 private:
  std::map<std::string, float> values_;
};

}  // namespace cf

#pragma once
// A key frame holding x and y scales (a size text: width is x, height is y), one per node unique id
// ("scales"): a single-node track stores its node's value, a descendants' track one value per
// descendant.

#include <map>
#include <string>

#include "engine/math/Geometry.h"
#include "runtime/animation/LHFrame.h"

namespace cf {

class LHScaleFrame : public LHFrame {
 public:
  static LHScaleFrame* createWithDictionary(LHDictionary* dictionary,
                                            LHAnimationProperty* property);

  bool initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) override;

  // The value stored for the node; Size(0, 0) when the frame has none.
  Size scaleForUUID(const std::string& uuid) const;
  const std::map<std::string, Size>& values() const { return values_; }

 private:
  std::map<std::string, Size> values_;
};

}  // namespace cf

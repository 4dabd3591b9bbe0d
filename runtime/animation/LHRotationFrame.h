#pragma once
// A key frame holding rotations in degrees, clockwise, one per node unique id ("rotations"): a
// single-node track stores its node's value, a descendants' track one value
// per descendant.

#include <map>
#include <string>

#include "engine/math/Geometry.h"
#include "runtime/animation/LHFrame.h"

namespace cf {

class LHRotationFrame : public LHFrame {
 public:
  static LHRotationFrame* createWithDictionary(LHDictionary* dictionary,
                                               LHAnimationProperty* property);

  bool initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) override;

  // The value stored for the node; 0.0f when the frame has none.
  float rotationForUUID(const std::string& uuid) const;
  const std::map<std::string, float>& values() const { return values_; }

 private:
  std::map<std::string, float> values_;
};

}  // namespace cf

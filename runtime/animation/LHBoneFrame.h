#pragma once
// A key frame of a skeleton: one pose (position, rotation) per bone name,
// the root bone's under "__rootBone__".

#include <map>
#include <string>

#include "engine/math/Geometry.h"
#include "runtime/animation/LHFrame.h"

namespace cf {

struct LHBoneFrameInfo {
  Vec2 position;       // points, document orientation (y downward)
  float rotation = 0;  // degrees, clockwise
};

class LHBoneFrame : public LHFrame {
 public:
  static constexpr const char* kRootBoneName = "__rootBone__";

  static LHBoneFrame* createWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property);

  bool initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) override;

  // The pose of that bone in this frame, or nullptr.
  const LHBoneFrameInfo* boneFrameInfoForBoneNamed(const std::string& name) const;
  const std::map<std::string, LHBoneFrameInfo>& poses() const { return poses_; }

 private:
  std::map<std::string, LHBoneFrameInfo> poses_;
};

}  // namespace cf

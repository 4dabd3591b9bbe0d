#pragma once
// A track of the poses of a whole skeleton: each key frame holds a position
// and rotation per bone name (the root's under "__rootBone__"). It animates
// only a root bone.

#include "runtime/animation/LHAnimationProperty.h"

namespace cf {

class LHBoneFrame;
class LHScene;
class Node;

class LHRootBoneProperty : public LHAnimationProperty {
 public:
  static LHRootBoneProperty* createWithDictionary(LHDictionary* dictionary, LHAnimation* animation);

  // Without a dictionary: an empty track.
  bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) override;

  // Poses `node` (when it is a root bone) and every bone below it between
  // the two frames, f of the way; without an end frame the begin poses as
  // they are. Bones without a pose in both frames stay where they are; rigid
  // bones take only the rotation.
  void applyPose(Node* node, LHBoneFrame* begin, LHBoneFrame* end, float f, LHScene* scene);
};

}  // namespace cf

/*
 * Reads a skeleton key frame into a map from bone name to pose. The base class reads the common
 * frame data first, then each usable "bonesInfo" entry is copied, so lookups no longer need the
 * dictionary.
 */
#include "runtime/animation/LHBoneFrame.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHBoneFrame* LHBoneFrame::createWithDictionary(LHDictionary* dictionary,
                                               LHAnimationProperty* property) {
  return LHCreateFrame<LHBoneFrame>(dictionary, property);
}

bool LHBoneFrame::initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) {
  if (!LHFrame::initWithDictionary(dictionary, property)) return false;
  LHDictionary* bones = dictionary->dictForKey("bonesInfo");
  // A frame without poses is still valid.
  if (!bones) return true;
  for (const auto& entry : *bones) {
    LHDictionary* pose = LHDictionary::fromObject(entry.second.get());
    // A pose without a position is not a pose the editor writes.
    if (!pose || !pose->objectForKey("pos")) continue;
    LHBoneFrameInfo info;
    info.position = pose->pointForKey("pos");
    info.rotation = pose->floatForKey("rot");
    poses_[std::string(entry.first)] = info;
  }
  return true;
}

// The pointer leads into this frame's map, so it must not outlive the frame. nullptr means the
// bone has no pose here, unlike a pose of zeros.
const LHBoneFrameInfo* LHBoneFrame::boneFrameInfoForBoneNamed(const std::string& name) const {
  auto it = poses_.find(name);
  return it == poses_.end() ? nullptr : &it->second;
}

}  // namespace cf

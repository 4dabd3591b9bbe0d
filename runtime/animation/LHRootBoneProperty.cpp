/*
 * Loads a skeleton track and applies its key poses to bones. applyPose collects the bones below a
 * root, looks each up by name in the begin and end frames, and hands the pair to poseBone, which
 * blends the two and sets the bone.
 */
#include "runtime/animation/LHRootBoneProperty.h"

#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHBone.h"
#include "runtime/animation/LHBoneFrame.h"

namespace cf {

namespace {

// Sets the bone's rotation and, unless only the angle is wanted, its
// position, from one pose or between two.
void poseBone(LHBone* bone, const LHBoneFrameInfo* a, const LHBoneFrameInfo* b, float f,
              bool withPosition, LHScene* scene) {
  // Here a must not be null, while a null b means a is used unchanged. Angles go through
  // interpolateAngle instead of the plain blend used for x and y.
  float rotation = b ? LHAnimation::interpolateAngle(a->rotation, b->rotation, f) : a->rotation;
  bone->setRotation(rotation);
  if (!withPosition) return;
  double x = a->position.x, y = a->position.y;
  if (b) {
    // Blended in double and narrowed to float at the end: x from 10 to 20 at f 0.25 gives 12.5.
    x = a->position.x + double(f) * (double(b->position.x) - a->position.x);
    y = a->position.y + double(f) * (double(b->position.y) - a->position.y);
  }
  bone->setPosition(LHAnimation::convertFramePosition(Vec2(float(x), float(-y)), bone, scene));
}

}  // namespace

LHRootBoneProperty* LHRootBoneProperty::createWithDictionary(LHDictionary* dictionary,
                                                             LHAnimation* animation) {
  return LHCreateProperty<LHRootBoneProperty>(dictionary, animation);
}

bool LHRootBoneProperty::initWithDictionary(LHDictionary* dictionary, LHAnimation* animation) {
  if (!dictionary) {
    setAnimation(animation);
    return true;
  }
  if (!LHAnimationProperty::initWithDictionary(dictionary, animation)) return false;
  readFramesOfClass<LHBoneFrame>(dictionary);
  return true;
}

void LHRootBoneProperty::applyPose(Node* node, LHBoneFrame* begin, LHBoneFrame* end, float f,
                                   LHScene* scene) {
  // A null node also ends up as a null root and is ignored.
  auto* root = dynamic_cast<LHBone*>(node);
  if (!root || !root->isRoot() || !begin) return;
  RefPtr<RefArray> bones = LHNodeProtocol::getChildrenOfType<LHBone>(root);

  auto pose = [&](LHBone* bone, const std::string& name, bool withPosition) {
    const LHBoneFrameInfo* a = begin->boneFrameInfoForBoneNamed(name);
    const LHBoneFrameInfo* b = end ? end->boneFrameInfoForBoneNamed(name) : nullptr;
    if (!a || (end && !b)) return;
    poseBone(bone, a, b, f, withPosition, scene);
  };
  // The root's entry is keyed by a fixed name, not by its getName().
  pose(root, LHBoneFrame::kRootBoneName, true);
  for (const auto& object : *bones) {
    auto* bone = static_cast<LHBone*>(object.get());
    // Lookup is by name, so bones sharing a name take the same pose.
    pose(bone, bone->getName(), !bone->isRigid());
  }
}

}  // namespace cf

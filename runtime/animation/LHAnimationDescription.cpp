/*
 * Turns a node's animations into one line of text for tools. describeAnimations cross-casts the
 * node to its animation interface, walks the animation list and appends one section per animation,
 * naming each track through propertyTypeName. That function tests the object's dynamic class
 * instead of a stored type string, so a new property class needs a test here as well.
 */
#include "runtime/animation/LHAnimationDescription.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "runtime/LHNodeTypeNames.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHCameraActivateProperty.h"
#include "runtime/animation/LHChildrenSpriteFramesProperty.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/animation/LHRootBoneProperty.h"
#include "runtime/animation/LHTrackProperties.h"

namespace cf {

namespace {

// %g drops trailing zeros, so 30.0f prints as "30" where std::to_string would give "30.000000".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

template <class T>
bool is(const LHAnimationProperty* p) {
  // A null pointer casts to nullptr, so it fails every test and propertyTypeName answers kPlain
  // for it.
  return dynamic_cast<const T*>(p) != nullptr;
}

}  // namespace

const char* LHAnimationDescription::propertyTypeName(const LHAnimationProperty* p) {
  // The descendants' classes derive from the single ones: test them first.
  if (is<LHChildrenPositionsProperty>(p)) return propertytype::kChildrenPositions;
  if (is<LHPositionProperty>(p)) return propertytype::kPosition;
  if (is<LHChildrenRotationsProperty>(p)) return propertytype::kChildrenRotations;
  if (is<LHRotationProperty>(p)) return propertytype::kRotation;
  if (is<LHChildrenScalesProperty>(p)) return propertytype::kChildrenScales;
  if (is<LHScaleProperty>(p)) return propertytype::kScale;
  if (is<LHChildrenOpacitiesProperty>(p)) return propertytype::kChildrenOpacities;
  if (is<LHOpacityProperty>(p)) return propertytype::kOpacity;
  if (is<LHChildrenSpriteFramesProperty>(p)) return propertytype::kChildrenSpriteFrames;
  if (is<LHSpriteFrameProperty>(p)) return propertytype::kSpriteFrame;
  if (is<LHRootBoneProperty>(p)) return propertytype::kRootBone;
  if (is<LHCameraActivateProperty>(p)) return propertytype::kCameraActivate;
  // Reached by the plain property that an unknown document type produces, and by a class that has
  // no test above.
  return propertytype::kPlain;
}

std::string LHAnimationDescription::describeAnimations(Node* node) {
  auto* carrier = dynamic_cast<LHNodeAnimationProtocol*>(node);
  // A node without the animation interface and one without a list both give the empty string.
  if (!carrier || !carrier->getAnimations()) return "";
  std::string out;
  for (const auto& object : *carrier->getAnimations()) {
    auto* a = static_cast<LHAnimation*>(object.get());
    if (!out.empty()) out += "; ";
    out += "anim \"" + a->name() + "\" frames=" + number(a->totalFrames()) +
           " fps=" + number(a->fps()) + " repetitions=" + std::to_string(a->repetitions());
    if (a->isActive()) out += " active";
    // Compared by pointer with the node's current choice, separately from the animation's own
    // active flag, so either word can appear without the other.
    if (carrier->getActiveAnimation() == a) out += " running";
    std::string tracks;
    for (const auto& p : *a->properties())
      tracks += (tracks.empty() ? "" : ",") +
                std::string(propertyTypeName(static_cast<LHAnimationProperty*>(p.get())));
    if (!tracks.empty()) out += " tracks=" + tracks;
  }
  return out;
}

}  // namespace cf

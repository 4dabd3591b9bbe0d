#pragma once
// The mix-in that gives a document node its named animations (LHAnimation)
// and advances the active one once per drawn frame, from the node's visit,
// before the node draws. While the director is paused nothing advances.

#include <string>

#include "engine/base/Collections.h"

namespace cf {

class LHAnimation;
class LHDictionary;

class LHNodeAnimationProtocol {
 public:
  LHNodeAnimationProtocol();
  virtual ~LHNodeAnimationProtocol();
  LHNodeAnimationProtocol(const LHNodeAnimationProtocol&) = delete;
  LHNodeAnimationProtocol& operator=(const LHNodeAnimationProtocol&) = delete;

  // Makes it the active animation and starts it animating; nullptr clears
  // the active animation (the old one keeps its animating state).
  virtual void setActiveAnimation(LHAnimation* animation);
  // The first animation of that exact name, or nullptr.
  virtual LHAnimation* getAnimationWithName(const std::string& name);
  // Builds the node's animations from its dictionary's "animations" array,
  // in order; the last one marked active becomes the active animation.
  // Called last in a node's load.
  virtual void createAnimationsFromDictionary(LHDictionary* nodeDictionary);
  // From the node's drawing pass, before the node draws: advances the
  // active animation by the director's last frame interval, unless the
  // director is paused.
  virtual void visitActiveAnimation();

  LHAnimation* getActiveAnimation() const { return activeAnimation_; }
  // The animations in document order; nullptr before the first is added.
  RefArray* getAnimations() const { return animations_.get(); }

 protected:
  RefPtr<RefArray> animations_;
  LHAnimation* activeAnimation_ = nullptr;  // not owned; an element of animations_
};

}  // namespace cf

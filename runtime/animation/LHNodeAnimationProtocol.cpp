/*
 * Loads a node's animations, finds them by name and steps the active one with the director's
 * clock. Loading fills animations_ and picks activeAnimation_, which the node's visits then
 * advance; setActiveAnimation can switch it in between. activeAnimation_ is a bare pointer, so the
 * animation must stay alive while it is active.
 */
#include "runtime/animation/LHNodeAnimationProtocol.h"

#include "engine/core/Director.h"
#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNodeKeys.h"
#include "runtime/animation/LHAnimation.h"

namespace cf {

LHNodeAnimationProtocol::LHNodeAnimationProtocol() = default;

LHNodeAnimationProtocol::~LHNodeAnimationProtocol() = default;

void LHNodeAnimationProtocol::setActiveAnimation(LHAnimation* animation) {
  activeAnimation_ = animation;
  if (animation) animation->setAnimating(true);
}

LHAnimation* LHNodeAnimationProtocol::getAnimationWithName(const std::string& name) {
  if (!animations_) return nullptr;
  for (const auto& object : *animations_) {
    auto* animation = static_cast<LHAnimation*>(object.get());
    if (animation->name() == name) return animation;
  }
  return nullptr;
}

void LHNodeAnimationProtocol::createAnimationsFromDictionary(LHDictionary* nodeDictionary) {
  LHArray* list = LHArray::fromObject(LHNodeKeys::of(nodeDictionary, &LHNodeKeys::animations));
  if (!list) return;
  for (std::size_t i = 0; i < list->count(); ++i) {
    LHAnimation* animation = LHAnimation::createWithDictionary(list->dictAtIndex(i), this);
    // A null animation is skipped, so positions in animations_ may differ from those in the
    // document's array.
    if (!animation) continue;
    if (!animations_) animations_ = RefPtr<RefArray>::adopt(new RefArray());
    animations_->addObject(animation);
    // Stored in the array first, which keeps the object alive.
    if (animation->isActive()) activeAnimation_ = animation;
  }
}

void LHNodeAnimationProtocol::visitActiveAnimation() {
  Director* director = Director::getInstance();
  if (director->isPaused() || !activeAnimation_) return;
  activeAnimation_->updateTimeWithDelta(director->getDeltaTime());
}

}  // namespace cf

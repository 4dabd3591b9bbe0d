#include "runtime/animation/LHNodeAnimationProtocol.h"

namespace cf {

LHNodeAnimationProtocol::LHNodeAnimationProtocol() = default;

LHNodeAnimationProtocol::~LHNodeAnimationProtocol() = default;

void LHNodeAnimationProtocol::setActiveAnimation(LHAnimation* animation) {
  activeAnimation_ = animation;
}

LHAnimation* LHNodeAnimationProtocol::getAnimationWithName(const std::string& /*name*/) {
  return nullptr;
}

void LHNodeAnimationProtocol::createAnimationsFromDictionary(LHDictionary* /*nodeDictionary*/) {}

void LHNodeAnimationProtocol::visitActiveAnimation() {}

}  // namespace cf

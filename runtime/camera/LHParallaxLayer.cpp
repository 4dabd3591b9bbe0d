/*
 * Loads a parallax layer's ratios and records its loaded position; the layer does not move itself.
 */
#include "runtime/camera/LHParallaxLayer.h"

#include <cmath>

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"

namespace cf {

namespace {

// A ratio read from a document; anything but a finite number leaves the
// layer still.
float ratio(LHDictionary* dictionary, const char* key) {
  // An infinite or NaN ratio would otherwise spread into the layer's position through the
  // parallax's multiplication.
  const float v = dictionary->floatForKey(key);
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

LHParallaxLayer* LHParallaxLayer::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHParallaxLayer>(dictionary, parent);
}

LHParallaxLayer::LHParallaxLayer() = default;
LHParallaxLayer::~LHParallaxLayer() = default;

bool LHParallaxLayer::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent, {.afterTransform = [&] {
    xRatio_ = ratio(dictionary, "xRatio");
    yRatio_ = ratio(dictionary, "yRatio");
  }});
  // Read only after loading has applied the document's transform, since the parallax adds its
  // shifts to this value.
  initialPosition_ = getPosition();
  return true;
}

}  // namespace cf

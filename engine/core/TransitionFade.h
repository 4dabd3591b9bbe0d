#pragma once
// Fades the outgoing scene to a colour over the first half of the duration,
// then the incoming scene in from that colour over the second half. At the
// midpoint the screen is the plain colour. See TransitionScene for the
// order of the scenes' enter and exit calls.

#include "engine/core/TransitionScene.h"
#include "engine/math/Geometry.h"

namespace cf {

class TransitionFade : public TransitionScene {
 public:
  // Null when `scene` is null. `seconds` is the whole fade.
  static TransitionFade* create(float seconds, Scene* scene);
  static TransitionFade* create(float seconds, Scene* scene, const Color3B& color);
  bool init(float seconds, Scene* scene, const Color3B& color);

  const Color3B& getColor() const { return color_; }
  // Opacity (0..255) of the colour drawn over the scene at this moment.
  uint8_t getOverlayOpacity() const;

  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  Color3B color_ = Color3B::BLACK();
};

}  // namespace cf

#pragma once
// One layer of a parallax ("LHParallaxLayer"): its parent LHParallax shifts
// it by the followed point's movement times its ratios, from where it was
// loaded. A ratio of 0 leaves it where it is; 1 moves it as far as the
// followed point moved, so inside the game world a layer of ratio 1 keeps
// its place on screen while the camera pans.

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"

namespace cf {

class LHDictionary;

class LHParallaxLayer : public Node, public LHNodeProtocol {
 public:
  // Adds itself to `parent` and loads its children; autoreleased, or nullptr.
  static LHParallaxLayer* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHParallaxLayer();
  ~LHParallaxLayer() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isParallaxLayer() const override { return true; }

  // Shares of the followed point's movement, per axis ("xRatio", "yRatio").
  float getRatioX() const { return xRatio_; }
  float getRatioY() const { return yRatio_; }
  // The position right after loading (the parent's space, points).
  Vec2 getInitialPosition() const { return initialPosition_; }

 private:
  float xRatio_ = 0.0f;
  float yRatio_ = 0.0f;
  Vec2 initialPosition_;
};

}  // namespace cf

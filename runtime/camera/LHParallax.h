#pragma once
// A parallax ("LHParallax"): each frame it measures how far the followed
// point has moved since the first frame and places every LHParallaxLayer
// child at its loaded position plus that movement times the layer's ratios.
// The followed point is the game world point at the screen centre when it
// follows a camera, the followed node's origin for any other node, and the
// parallax's own position when it follows nothing (so an animation of the
// parallax drives the layers). Measured as if the world were not zoomed.
//
// Placed inside the game world layer, a layer of ratio 0 moves with the
// world and one of ratio 1 stands still on screen; ratios between give the
// depth of a far background.

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/camera/LHFollowedNode.h"

namespace cf {

class LHDictionary;

class LHParallax : public Node, public LHNodeProtocol, public LHNodeAnimationProtocol {
 public:
  // Adds itself to `parent` and loads its layers; autoreleased, or nullptr.
  static LHParallax* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHParallax();
  ~LHParallax() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isParallax() const override { return true; }

  // The node whose movement drives the layers, found in the game world layer
  // by the document's id on first use. Held (retained) while followed;
  // nullptr follows the parallax's own position.
  Node* followedNode();
  void followNode(Node* node);

  // Places the layers for the followed point's movement so far.
  void transformLayerPositions();

  // The active animation, the layers, then the engine's visit when drawing.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  // The followed point in the unzoomed game world's space; false while a
  // followed camera has not placed the world yet.
  bool followedPoint(Vec2& point);
  void placeLayers(Vec2 point);

  LHFollowedNode followed_;
  Vec2 lastPoint_;
  Vec2 firstPoint_;  // (0,0): not sampled yet
};

}  // namespace cf

#pragma once
// A region of a scene document ("LHAreaGravity") that pushes Box2D bodies
// each time it is drawn: a rectangle pushing every body inside it along one
// direction, or a disc pulling bodies towards its centre (pushing them away
// for a negative force), full strength at the centre and none at the rim.
// The pushes are linear impulses, one per drawn frame.

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"

namespace cf {

class LHDictionary;

class LHGravityArea : public Node, public LHNodeProtocol {
 public:
  // Adds itself to `parent`; autoreleased, or nullptr.
  static LHGravityArea* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHGravityArea();
  ~LHGravityArea() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isGravityArea() const override { return true; }

  bool isRadial() const { return radial_; }
  // Push direction of a rectangular area, not normalised.
  Vec2 getDirection() const { return direction_; }
  // Impulse per frame is force / 32 N·s (along the direction, or towards the
  // centre at full strength); may be changed at any time (pumps do).
  float getForce() const { return force_; }
  void setForce(float force);

  // The area in game world points (the space of the Box2D world), centred on
  // its anchor point.
  Rect globalRect() const;

  // Applies the impulses, then the engine's visit.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  Vec2 gameWorldCentre() const;

  Vec2 direction_;
  float force_ = 0.0f;
  bool radial_ = false;
};

}  // namespace cf

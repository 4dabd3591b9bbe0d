#pragma once
// Two bodies hung from two fixed ground points by one rope running over
// them; "ratio" gears the two sides (it must be positive).

#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

class LHPulleyJointNode : public LHJointNodeOf<LHPulleyJointNode, nodetype::kPulleyJoint> {
 public:
  LHPulleyJointNode();
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isPulleyJointNode() const override { return true; }
  // Scene points.
  Vec2 getGroundAnchorA() const { return groundAnchorA_; }
  Vec2 getGroundAnchorB() const { return groundAnchorB_; }
  float getRatio() const { return ratio_; }

 protected:
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  Vec2 groundAnchorA_;
  Vec2 groundAnchorB_;
  float ratio_ = 0;
};

}  // namespace cf

#pragma once
// Keeps the two anchors at the distance they stand apart when the joint is
// made, rigidly or as a spring ("frequency" in hertz, "dampingRatio").

#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

class LHDistanceJointNode : public LHJointNodeOf<LHDistanceJointNode, nodetype::kDistanceJoint> {
 public:
  LHDistanceJointNode();
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isDistanceJointNode() const override { return true; }
  float getFrequency() const { return frequency_; }
  float getDampingRatio() const { return dampingRatio_; }

 protected:
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  float dampingRatio_ = 0;
  float frequency_ = 0;
};

}  // namespace cf

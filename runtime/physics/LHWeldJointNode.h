#pragma once
// Glues two bodies together at anchor A, rigidly or with an angular spring
// ("frequency" in hertz, "dampingRatio").

#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

class LHWeldJointNode : public LHJointNodeOf<LHWeldJointNode, nodetype::kWeldJoint> {
 public:
  LHWeldJointNode();
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isLHWeldJointNode() const override { return true; }
  float getFrequency() const { return frequency_; }
  float getDampingRatio() const { return dampingRatio_; }

 protected:
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
};

}  // namespace cf

#pragma once
// A wheel on a sprung axle: body B turns freely at anchor A and slides along
// the axis against a spring, with an optional motor.

#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

class LHWheelJointNode : public LHJointNodeOf<LHWheelJointNode, nodetype::kWheelJoint> {
 public:
  LHWheelJointNode();
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isWheelJointNode() const override { return true; }
  bool getEnableMotor() const { return enableMotor_; }
  float getFrequency() const { return frequency_; }
  float getDampingRatio() const { return dampingRatio_; }
  float getMaxMotorTorque() const { return maxMotorTorque_; }
  // Radians per second (the document gives turns per second, sign kept).
  float getMotorSpeed() const { return motorSpeed_; }
  Vec2 getAxis() const { return axis_; }

 protected:
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  bool enableMotor_ = false;
  float frequency_ = 0;
  float dampingRatio_ = 0;
  float maxMotorTorque_ = 0;
  float motorSpeed_ = 0;
  Vec2 axis_;
};

}  // namespace cf

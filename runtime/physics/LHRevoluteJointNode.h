#pragma once
// A hinge at anchor A, with optional angle limits and motor. Document angles
// are clockwise degrees and the motor speed clockwise turns per second.

#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

class LHRevoluteJointNode : public LHJointNodeOf<LHRevoluteJointNode, nodetype::kRevoluteJoint> {
 public:
  LHRevoluteJointNode();
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isRevoluteJointNode() const override { return true; }
  bool getEnableLimit() const { return enableLimit_; }
  bool getEnableMotor() const { return enableMotor_; }
  // Radians, counter-clockwise, ordered lower <= upper.
  float getLowerAngle() const;
  float getUpperAngle() const;
  float getMaxMotorTorque() const { return maxMotorTorque_; }
  // Radians per second, counter-clockwise.
  float getMotorSpeed() const { return motorSpeed_; }

 protected:
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  bool enableLimit_ = false;
  bool enableMotor_ = false;
  float lowerAngle_ = 0;  // radians as stored, not yet ordered
  float upperAngle_ = 0;
  float maxMotorTorque_ = 0;
  float motorSpeed_ = 0;
};

}  // namespace cf

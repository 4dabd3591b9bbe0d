#pragma once
// A slider along an axis through anchor A, with optional translation limits
// and motor.

#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

class LHPrismaticJointNode : public LHJointNodeOf<LHPrismaticJointNode, nodetype::kPrismaticJoint> {
 public:
  LHPrismaticJointNode();
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isPrismaticJointNode() const override { return true; }
  bool getEnableLimit() const { return enableLimit_; }
  bool getEnableMotor() const { return enableMotor_; }
  // Metres, ordered lower <= upper.
  float getLowerTranslation() const;
  float getUpperTranslation() const;
  float getMaxMotorForce() const { return maxMotorForce_; }
  float getMotorSpeed() const { return motorSpeed_; }
  // The axis handed to Box2D (the document x is mirrored).
  Vec2 getAxis() const { return axis_; }

 protected:
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  bool enableLimit_ = false;
  bool enableMotor_ = false;
  float lowerTranslation_ = 0;  // points, negated as read, not yet ordered
  float upperTranslation_ = 0;
  float maxMotorForce_ = 0;
  float motorSpeed_ = 0;
  Vec2 axis_;
};

}  // namespace cf

/*
 * Reads a hinge's limits and motor settings, converts them to Box2D's units and turning direction,
 * and later fills a revolute joint definition from them. Loading keeps the converted values
 * unclamped; only joint creation holds them to the physics limits, so the getters can report more
 * than the joint received.
 */
#include "runtime/physics/LHRevoluteJointNode.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "runtime/LHDictionary.h"
#include "runtime/physics/LHUnits.h"

namespace cf {

LHRevoluteJointNode::LHRevoluteJointNode() = default;

bool LHRevoluteJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  enableLimit_ = dictionary->boolForKey("enableLimit");
  enableMotor_ = dictionary->boolForKey("enableMotor");
  // Clockwise degrees to counter-clockwise radians.
  lowerAngle_ = -dictionary->floatForKey("lowerAngle") * kDegToRad;
  upperAngle_ = -dictionary->floatForKey("upperAngle") * kDegToRad;
  maxMotorTorque_ = dictionary->floatForKey("maxMotorTorque");
  // Clockwise turns per second to counter-clockwise radians per second.
  motorSpeed_ = float(units::turnsToRadians(-double(dictionary->floatForKey("motorSpeed"))));
  return true;
}

// Changing the sign reverses the order of the limits: document angles of -30 and 90 degrees are
// stored as about 0.52 and -1.57, so the lower limit is the smaller of the two, here -1.57.
float LHRevoluteJointNode::getLowerAngle() const {
  return std::min(lowerAngle_, upperAngle_);
}

float LHRevoluteJointNode::getUpperAngle() const {
  return std::max(lowerAngle_, upperAngle_);
}

b2Joint* LHRevoluteJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                    const b2Vec2& worldAnchorA, const b2Vec2&) {
  if (!checkFinite({lowerAngle_, upperAngle_, maxMotorTorque_, motorSpeed_}, "a limit or motor"))
    return nullptr;
  b2RevoluteJointDef def;
  // Initialize also records the bodies' present relative angle as the joint's zero, so the limits
  // count from the pose at creation.
  def.Initialize(bodyA, bodyB, worldAnchorA);
  def.enableLimit = enableLimit_;
  def.enableMotor = enableMotor_;
  namespace limits = physics::limits;
  def.lowerAngle = limited(getLowerAngle(), limits::kJointAngle, "lowerAngle (rad)");
  def.upperAngle = limited(getUpperAngle(), limits::kJointAngle, "upperAngle (rad)");
  def.maxMotorTorque = limited(maxMotorTorque_, limits::kMotorTorque, "maxMotorTorque");
  def.motorSpeed = limited(motorSpeed_, limits::kAngularSpeed, "motorSpeed (rad/s)");
  return createJoint(world, def);
}

}  // namespace cf

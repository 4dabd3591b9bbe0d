/*
 * Reads a wheel's motor, spring and axis settings from the document and builds the Box2D joint
 * from them later, when the bodies are supplied. Units and the axis direction are converted while
 * loading; finiteness and range limits are applied while building, and a setting that fails there
 * yields no joint.
 */
#include "runtime/physics/LHWheelJointNode.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "runtime/LHDictionary.h"
#include "runtime/physics/LHUnits.h"

namespace cf {

LHWheelJointNode::LHWheelJointNode() = default;

bool LHWheelJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  enableMotor_ = dictionary->boolForKey("enableWheelMotor");
  frequency_ = dictionary->floatForKey("wheelFrequencyHz");
  dampingRatio_ = dictionary->floatForKey("wheelDampingRatio");
  maxMotorTorque_ = dictionary->floatForKey("wheelMaxMotorForce");
  // Turns per second to radians per second; unlike the hinge, the sign stays.
  motorSpeed_ = float(units::turnsToRadians(dictionary->floatForKey("wheelMotorSpeed")));
  Vec2 axis = dictionary->pointForKey("axis");
  // The axis is mirrored in x only: a document axis of (1, 0) is stored as (-1, 0), while (0, 1)
  // keeps its direction.
  axis_ = Vec2(-axis.x, axis.y);
  return true;
}

b2Joint* LHWheelJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                 const b2Vec2& worldAnchorA, const b2Vec2&) {
  // This has to come before the length test below: a NaN length compares false with b2_epsilon and
  // would pass as a usable axis.
  if (!checkFinite({frequency_, dampingRatio_, maxMotorTorque_, motorSpeed_, axis_.x, axis_.y},
                   "a spring, motor or axis setting"))
    return nullptr;
  b2Vec2 axis = tamedAxis(axis_);
  if (axis.Length() < b2_epsilon) {
    warnOnce("not created: the axis has no direction");
    return nullptr;
  }
  b2WheelJointDef def;
  def.Initialize(bodyA, bodyB, worldAnchorA, axis);
  namespace limits = physics::limits;
  def.enableMotor = enableMotor_;
  def.maxMotorTorque = limited(maxMotorTorque_, limits::kMotorTorque, "wheelMaxMotorForce");
  // Already in radians per second here: 2 turns in the document arrive as about 12.57, and the
  // limit applies to that figure.
  def.motorSpeed = limited(motorSpeed_, limits::kAngularSpeed, "wheelMotorSpeed");
  const float frequency = limited(frequency_, limits::kSpringFrequency, "wheelFrequencyHz");
  const float dampingRatio = limited(dampingRatio_, limits::kDampingRatio, "wheelDampingRatio");
  // Box2D 2.4 takes stiffness and damping; zero frequency means no spring.
  if (frequency > 0)
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, bodyA, bodyB);
  else
    def.stiffness = def.damping = 0;
  return createJoint(world, def);
}

}  // namespace cf

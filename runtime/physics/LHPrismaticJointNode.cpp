/*
 * Reads a slider joint's limits, motor and axis from its dictionary, then turns them into a Box2D
 * prismatic joint once both bodies are there. Reading only stores raw values in the joint's sign
 * convention; finiteness, direction and ranges are checked at creation.
 */
#include "runtime/physics/LHPrismaticJointNode.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "runtime/LHDictionary.h"
#include "runtime/LHScene.h"

namespace cf {

LHPrismaticJointNode::LHPrismaticJointNode() = default;

bool LHPrismaticJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  enableLimit_ = dictionary->boolForKey("enablePrismaticLimit");
  enableMotor_ = dictionary->boolForKey("enablePrismaticMotor");
  // The editor measures along the axis the other way round.
  lowerTranslation_ = -dictionary->floatForKey("lowerTranslation");
  // Negating swaps the order: limits of -10 and 40 are stored as 10 and -40, and the getters sort
  // them into -40 to 10.
  upperTranslation_ = -dictionary->floatForKey("upperTranslation");
  maxMotorForce_ = dictionary->floatForKey("maxMotorForce");
  motorSpeed_ = -dictionary->floatForKey("prismaticMotorSpeed");
  Vec2 axis = dictionary->pointForKey("axis");
  // Mirroring x equals flipping y and then reversing the axis, which matches the negated limits
  // and speed: 5 along (1, 0) becomes -5 along (-1, 0), the same movement.
  axis_ = Vec2(-axis.x, axis.y);
  return true;
}

float LHPrismaticJointNode::getLowerTranslation() const {
  return LHScene::metersFromValue(std::min(lowerTranslation_, upperTranslation_));
}

float LHPrismaticJointNode::getUpperTranslation() const {
  return LHScene::metersFromValue(std::max(lowerTranslation_, upperTranslation_));
}

b2Joint* LHPrismaticJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                     const b2Vec2& worldAnchorA, const b2Vec2&) {
  // Must precede the getters, as std::min and std::max give no dependable order with NaN.
  if (!checkFinite(
          {lowerTranslation_, upperTranslation_, maxMotorForce_, motorSpeed_, axis_.x, axis_.y},
          "a limit, motor or axis"))
    return nullptr;
  b2Vec2 axis = tamedAxis(axis_);
  if (axis.Length() < b2_epsilon) {
    warnOnce("not created: the axis has no direction");
    return nullptr;
  }
  b2PrismaticJointDef def;
  // Anchor A serves both bodies, and their current poses become the zero of translation and angle.
  def.Initialize(bodyA, bodyB, worldAnchorA, axis);
  def.enableLimit = enableLimit_;
  def.enableMotor = enableMotor_;
  namespace limits = physics::limits;
  // Both limits share one range, so holding them to it cannot reverse their order.
  def.lowerTranslation =
      limited(getLowerTranslation(), limits::kJointTranslation, "lowerTranslation (m)");
  def.upperTranslation =
      limited(getUpperTranslation(), limits::kJointTranslation, "upperTranslation (m)");
  def.maxMotorForce = limited(maxMotorForce_, limits::kMotorTorque, "maxMotorForce");
  def.motorSpeed = limited(motorSpeed_, limits::kLinearSpeed, "prismaticMotorSpeed");
  return createJoint(world, def);
}

}  // namespace cf

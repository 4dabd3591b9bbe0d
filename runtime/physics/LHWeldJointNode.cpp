/*
 * Keeps the weld's two spring settings as the document gives them, and turns them into a Box2D
 * joint when two bodies and an anchor are supplied. Checks and limits apply only at that point, so
 * the getters report the unlimited values.
 */
#include "runtime/physics/LHWeldJointNode.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "runtime/LHDictionary.h"

namespace cf {

LHWeldJointNode::LHWeldJointNode() = default;

bool LHWeldJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  frequency_ = dictionary->floatForKey("frequency");
  dampingRatio_ = dictionary->floatForKey("dampingRatio");
  return true;
}

b2Joint* LHWeldJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                const b2Vec2& worldAnchorA, const b2Vec2&) {
  if (!checkFinite({frequency_, dampingRatio_}, "the spring setting")) return nullptr;
  const float frequency = limited(frequency_, physics::limits::kSpringFrequency, "frequency");
  const float dampingRatio = limited(dampingRatio_, physics::limits::kDampingRatio, "dampingRatio");
  b2WeldJointDef def;
  // Initialize records the bodies' current relative angle as the one to hold, so both must already
  // stand in their intended pose.
  def.Initialize(bodyA, bodyB, worldAnchorA);
  // Box2D 2.4 takes stiffness and damping; zero stays rigid.
  if (frequency > 0)
    b2AngularStiffness(def.stiffness, def.damping, frequency, dampingRatio, bodyA, bodyB);
  return createJoint(world, def);
}

}  // namespace cf

#include "runtime/physics/LHDistanceJointNode.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "runtime/LHDictionary.h"

namespace cf {

namespace {
// Far beyond any level (32,000 points).
constexpr float kSpringRangeMeters = 1000.0f;
}  // namespace

LHDistanceJointNode::LHDistanceJointNode() = default;

bool LHDistanceJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  dampingRatio_ = dictionary->floatForKey("dampingRatio");
  frequency_ = dictionary->floatForKey("frequency");
  return true;
}

b2Joint* LHDistanceJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                    const b2Vec2& worldAnchorA,
                                                    const b2Vec2& worldAnchorB) {
  if (!checkFinite({frequency_, dampingRatio_}, "the spring setting")) return nullptr;
  const float frequency = limited(frequency_, physics::limits::kSpringFrequency, "frequency");
  const float dampingRatio = limited(dampingRatio_, physics::limits::kDampingRatio, "dampingRatio");
  b2DistanceJointDef def;
  def.Initialize(bodyA, bodyB, worldAnchorA, worldAnchorB);
  if (frequency > 0) {
    // Box2D 2.4 speaks of stiffness and damping, and springs only between
    // a minimum and a maximum length: a free range around the rest length
    // gives the old frequency-and-ratio spring. The range stays finite so
    // the limit terms stay finite too.
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, bodyA, bodyB);
    def.minLength = 0;
    def.maxLength = std::max(def.length, kSpringRangeMeters);
  }
  return createJoint(world, def);
}

}  // namespace cf

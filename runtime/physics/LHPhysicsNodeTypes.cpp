/*
 * Fills the node type table with the physics kinds, pairing a type constant with the class that
 * stands for it. A new physics node type needs its include and an entry here.
 */
#include "runtime/LHNodeTypeNames.h"
#include "runtime/LHNodeTypeTable.h"
#include "runtime/physics/LHBezier.h"
#include "runtime/physics/LHDistanceJointNode.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHGearJointNode.h"
#include "runtime/physics/LHPrismaticJointNode.h"
#include "runtime/physics/LHPulleyJointNode.h"
#include "runtime/physics/LHRevoluteJointNode.h"
#include "runtime/physics/LHRopeJointNode.h"
#include "runtime/physics/LHShape.h"
#include "runtime/physics/LHWeldJointNode.h"
#include "runtime/physics/LHWheelJointNode.h"

namespace cf {

// Writes into the caller's table and keeps nothing itself.
void registerPhysicsNodeTypes(LHNodeTypeTable& t) {
  t[nodetype::kGameWorld] = LHNodeKind<LHGameWorldNode>();
  t[nodetype::kBezier] = LHNodeKind<LHBezier>();
  t[nodetype::kShape] = LHNodeKind<LHShape>();
  // Joints are built only inside a scene, in its late-loading pass.
  constexpr bool kJoint = true;
  // A joint entry must pass the flag. The entries above leave it at its default, and forgetting it
  // on a joint would silently register it like them.
  t[nodetype::kRopeJoint] = LHNodeKind<LHRopeJointNode>(kJoint);
  t[nodetype::kRevoluteJoint] = LHNodeKind<LHRevoluteJointNode>(kJoint);
  t[nodetype::kDistanceJoint] = LHNodeKind<LHDistanceJointNode>(kJoint);
  t[nodetype::kWeldJoint] = LHNodeKind<LHWeldJointNode>(kJoint);
  t[nodetype::kPrismaticJoint] = LHNodeKind<LHPrismaticJointNode>(kJoint);
  t[nodetype::kWheelJoint] = LHNodeKind<LHWheelJointNode>(kJoint);
  t[nodetype::kPulleyJoint] = LHNodeKind<LHPulleyJointNode>(kJoint);
  t[nodetype::kGearJoint] = LHNodeKind<LHGearJointNode>(kJoint);
}

}  // namespace cf

/*
 * Adds the physics node types to the caller's table, each under the type name that documents use,
 * with the joint types marked by an extra flag.
 */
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

void registerPhysicsNodeTypes(LHNodeTypeTable& t) {
  t["LHGameWorldNode"] = LHNodeKind<LHGameWorldNode>();
  t["LHBezier"] = LHNodeKind<LHBezier>();
  // The key is not the class name here. The keys are matched as text, so renaming a class must
  // leave them alone.
  t["LHTexturedShape"] = LHNodeKind<LHShape>();
  // Joints are built only inside a scene, in its late-loading pass.
  constexpr bool kJoint = true;
  // The eight joint entries pass the flag, while the three entries above leave it at its default.
  // A new joint type needs it as well.
  t["LHRopeJoint"] = LHNodeKind<LHRopeJointNode>(kJoint);
  t["LHRevoluteJoint"] = LHNodeKind<LHRevoluteJointNode>(kJoint);
  t["LHDistanceJoint"] = LHNodeKind<LHDistanceJointNode>(kJoint);
  t["LHWeldJoint"] = LHNodeKind<LHWeldJointNode>(kJoint);
  t["LHPrismaticJoint"] = LHNodeKind<LHPrismaticJointNode>(kJoint);
  t["LHWheelJoint"] = LHNodeKind<LHWheelJointNode>(kJoint);
  t["LHPulleyJoint"] = LHNodeKind<LHPulleyJointNode>(kJoint);
  t["LHGearJoint"] = LHNodeKind<LHGearJointNode>(kJoint);
}

}  // namespace cf

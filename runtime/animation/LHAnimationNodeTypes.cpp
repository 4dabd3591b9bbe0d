/*
 * Enters the two skeleton node kinds in the given type table, each under its document type name.
 */
#include "runtime/LHNodeTypeNames.h"
#include "runtime/LHNodeTypeTable.h"
#include "runtime/animation/LHBone.h"
#include "runtime/animation/LHBoneNodes.h"

namespace cf {

void registerAnimationNodeTypes(LHNodeTypeTable& t) {
  t[nodetype::kBone] = LHNodeKind<LHBone>();
  t[nodetype::kBoneNodes] = LHNodeKind<LHBoneNodes>();
}

}  // namespace cf

/*
 * Maps the document types of skeleton nodes to their classes, replacing entries already stored
 * there.
 */
#include "runtime/LHNodeTypeTable.h"
#include "runtime/animation/LHBone.h"
#include "runtime/animation/LHBoneNodes.h"

namespace cf {

void registerAnimationNodeTypes(LHNodeTypeTable& t) {
  t["LHBone"] = LHNodeKind<LHBone>();
  t["LHBoneNodes"] = LHNodeKind<LHBoneNodes>();
}

}  // namespace cf

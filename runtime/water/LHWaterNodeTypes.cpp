/*
 * Enters the water and gravity area classes in the node type table, each under its type key.
 */
#include "runtime/LHNodeTypeNames.h"
#include "runtime/LHNodeTypeTable.h"
#include "runtime/water/LHGravityArea.h"
#include "runtime/water/LHWater.h"

namespace cf {

void registerWaterNodeTypes(LHNodeTypeTable& t) {
  t[nodetype::kWater] = LHNodeKind<LHWater>();
  t[nodetype::kGravityArea] = LHNodeKind<LHGravityArea>();
}

}  // namespace cf

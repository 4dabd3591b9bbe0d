/*
 * Ties the document type names of water and gravity areas to their node classes.
 */
#include "runtime/LHNodeTypeTable.h"
#include "runtime/water/LHGravityArea.h"
#include "runtime/water/LHWater.h"

namespace cf {

void registerWaterNodeTypes(LHNodeTypeTable& t) {
  t["LHWaves"] = LHNodeKind<LHWater>();
  t["LHAreaGravity"] = LHNodeKind<LHGravityArea>();
}

}  // namespace cf

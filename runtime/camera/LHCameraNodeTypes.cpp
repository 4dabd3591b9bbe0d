/*
 * Fills the given type table with the camera and parallax node kinds, each keyed by its document
 * type name.
 */
#include "runtime/LHNodeTypeTable.h"
#include "runtime/camera/LHCamera.h"
#include "runtime/camera/LHParallax.h"
#include "runtime/camera/LHParallaxLayer.h"

namespace cf {

void registerCameraNodeTypes(LHNodeTypeTable& t) {
  t["LHCamera"] = LHNodeKind<LHCamera>();
  t["LHParallax"] = LHNodeKind<LHParallax>();
  t["LHParallaxLayer"] = LHNodeKind<LHParallaxLayer>();
}

}  // namespace cf

/*
 * Enters the camera, parallax and parallax layer classes in the caller's node type table, each
 * under its nodetype constant.
 */
#include "runtime/LHNodeTypeNames.h"
#include "runtime/LHNodeTypeTable.h"
#include "runtime/camera/LHCamera.h"
#include "runtime/camera/LHParallax.h"
#include "runtime/camera/LHParallaxLayer.h"

namespace cf {

void registerCameraNodeTypes(LHNodeTypeTable& t) {
  t[nodetype::kCamera] = LHNodeKind<LHCamera>();
  t[nodetype::kParallax] = LHNodeKind<LHParallax>();
  // Goes with the entry above: a layer is shifted by its parent LHParallax.
  t[nodetype::kParallaxLayer] = LHNodeKind<LHParallaxLayer>();
}

}  // namespace cf

#pragma once
// A shape in play in the game world: one released by the document at the
// start, or one the player dropped.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace cf {

struct PlacedShape {
  // The physics shape in the game world.
  RefPtr<Node> node;
  // Points it scores once at rest (before a multiplier); 0 once scored, and
  // always 0 for shapes the document released.
  int pendingScore = 0;
  // Its outline that pops where it came to rest: the queued sprite it was
  // exchanged for, or a hidden twin for released shapes; null when the
  // sheet had no frame for it.
  RefPtr<Node> ghost;
};

}  // namespace cf

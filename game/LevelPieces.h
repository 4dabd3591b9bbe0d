#pragma once
// The set-up steps of a level scene that only read its document: the tagged
// and named nodes handed to the rules and the queue, the released shapes
// with their ghosts, and the fit of the HUDs and the ground to the window.

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"

namespace cf {

class LevelRules;
class LHScene;
class Node;

struct QueuedPieces {
  RefPtr<RefArray> shapes;     // "TAG_SHAPES", the next to drop last
  RefPtr<RefArray> platforms;  // "TAG_PLATFORMS"
};

// The stars, dark stars and slots, the multiplier outlines and the stars
// offered go to `rules`; the queue (each "TAG_ROTATING" shape set turning)
// and the platforms are returned.
QueuedPieces CollectTaggedNodes(const LHScene& level, LevelRules& rules);
// The document's released shapes join `rules` with no points, each with a
// hidden, bodiless ghost made in `gameWorld`.
void CollectPlacedShapes(const LHScene& level, LevelRules& rules, Node* gameWorld);
// Scales the HUDs and the zone's ground to the window's visible width and
// moves them to the visible area's edges.
void AdjustPositions(LHScene& level, Node* hud, Node* hudBottom, int zone);

}  // namespace cf

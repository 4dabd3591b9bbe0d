/*
 * Draws the loops of a shape's outline into one DrawNode and sets it pulsing.
 */
#include "game/HintGhost.h"

#include "engine/actions/Actions.h"
#include "engine/scene/DrawNode.h"
#include "game/HintTuning.h"

namespace cf {

DrawNode* CreateHintGhost(const ShapeOutline& outline) {
  auto* ghost = DrawNode::create();
  // All rims go down before any line, so one loop's rim cannot cover another's line.
  for (const std::vector<Vec2>& loop : outline)
    ghost->drawPolygon(loop.data(), int(loop.size()), hint::kGhostFill, hint::kGhostRimWidth,
                       hint::kGhostRim);
  // Clear, so the second pass does not deepen the fill.
  const Color4F none{0, 0, 0, 0};
  for (const std::vector<Vec2>& loop : outline)
    ghost->drawPolygon(loop.data(), int(loop.size()), none, hint::kGhostLineWidth,
                       hint::kGhostLine);
  // One cycle takes 1.2 seconds, 0.6 out and 0.6 back.
  ghost->runAction(RepeatForever::create(
      Sequence::create(Spawn::create(ScaleTo::create(hint::kPulseHalf, hint::kPulseScale),
                                     FadeTo::create(hint::kPulseHalf, hint::kPulseOpacity)),
                       Spawn::create(ScaleTo::create(hint::kPulseHalf, 1.0f),
                                     FadeTo::create(hint::kPulseHalf, 255)))));
  return ghost;
}

}  // namespace cf

/*
 * Holds the water at a fixed offset from a node: 100 and 40 give 60, so 110 gives 50.
 */
#include "game/WaterLevel.h"

#include "runtime/water/LHWater.h"

namespace cf {

WaterLevel::WaterLevel(Node* level, LHWater* water)
    : level_(level), water_(water), offset_(level->getPosition() - water->getPosition()) {}

void WaterLevel::onFrame(float) {
  water_->setPosition(level_->getPosition() - offset_);
}

}  // namespace cf

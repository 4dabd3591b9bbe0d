#pragma once
// The water ("WaterArea") kept on the level's "waterLevel" node, which a
// document may animate: each frame the surface moves with the node, at the
// offset the two had at set-up.

#include "engine/math/Geometry.h"
#include "game/LevelComponent.h"

namespace cf {

class LHWater;
class Node;

class WaterLevel : public LevelComponent {
 public:
  // Neither is owned; both live in the level's tree.
  WaterLevel(Node* level, LHWater* water);
  void onFrame(float dt) override;

 private:
  Node* level_;
  LHWater* water_;
  Vec2 offset_;  // water-level node minus water position, at set-up
};

}  // namespace cf

#pragma once
// Circle platforms that move: emitters ("TAG_CIRCLE_PLATFORM_EMITTER") send
// out a round platform every few seconds that drifts sideways for good
// (rightwards when tagged "TAG_EMITTER_RIGHT"), and moving circles
// ("TAG_MOVING_CIRCLES") are document sprites animated by their "move"
// animation, each shadowed by a hidden circle platform that follows it
// frame by frame; the user property "MovingCircleDelay" holds them back.
//
// Both are kinematic bodies driven by their velocity, never set to new
// places: a platform put somewhere else leaves a shape asleep on it hanging
// in the air and slides through a resting one, while a moving body wakes
// and carries or pushes what it touches.

#include <vector>

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"
#include "game/LevelComponent.h"

namespace cf {

class LHScene;

class CirclePlatforms : public LevelComponent {
 public:
  // True when `level`'s document has emitters or moving circles.
  static bool isWanted(LHScene& level);
  // The level runs the emitters and the start of the moving circles; it
  // is not owned.
  explicit CirclePlatforms(LHScene& level) : level_(level) {}

  void setUp() override;
  void onFrame(float dt) override { UpdateMovingCirclesPosition(dt); }

  // One circle from each emitter, drifting away from it.
  void GenerateCirclePlatform();
  // Starts the "move" animation of every moving circle.
  void StartAnimOfMovingCircle();
  // Each hidden platform is given the speed that brings it onto its circle
  // by the end of this frame's step.
  void UpdateMovingCirclesPosition(float dt);

  RefArray* getCircleEmitters() const { return circleEmitters_.get(); }
  // Per emitter, in the order of getCircleEmitters(): the circles it made.
  const std::vector<RefPtr<RefArray>>& getEmittedCircles() const { return emittedCircles_; }
  RefArray* getMovingCircles() const { return movingCircles_.get(); }
  // Per moving circle, in the same order: its hidden platform.
  RefArray* getMovingCircleMarkers() const { return movingCircleMarkers_.get(); }

 private:
  LHScene& level_;
  RefPtr<RefArray> circleEmitters_{RefArray::create()};
  std::vector<RefPtr<RefArray>> emittedCircles_;
  RefPtr<RefArray> movingCircles_{RefArray::create()};
  RefPtr<RefArray> movingCircleMarkers_{RefArray::create()};
};

}  // namespace cf

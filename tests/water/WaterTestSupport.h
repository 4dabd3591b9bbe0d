#pragma once
// Shared pieces of the water, buoyancy and gravity area tests: documents load
// from tests/fixtures/water.

#include <string>

#include "tests/support/FixtureScene.h"

namespace cf::test {

class WaterSceneTest : public FixtureSceneTest {
 protected:
  WaterSceneTest() : FixtureSceneTest("water") {}

  // Body position in points.
  Vec2 pointsOf(const std::string& name) const {
    return LHScene::pointFromMeters(bodyOf(name)->GetPosition());
  }
  // The tree visited without a renderer and without a physics step.
  void visit() { scene_->visit(nullptr, AffineTransform::IDENTITY(), 0); }
};

}  // namespace cf::test

#pragma once
// Shared pieces of the shape, bezier and joint tests: documents load from
// tests/fixtures/physics2, their images ("images/1x/...") from there too.

#include <string>

#include "tests/support/FixtureScene.h"

namespace cf::test {

inline std::string physics2Fixtures() {
  return fixturePath("physics2", "");
}

class Physics2Test : public FixtureSceneTest {
 protected:
  Physics2Test() : FixtureSceneTest("physics2") {}

  b2World* world() const { return scene_->getBox2dWorld(); }
  int jointCount() const { return world() ? world()->GetJointCount() : -1; }
};

}  // namespace cf::test

#pragma once
// Shared pieces of the shape, bezier and joint tests: documents load from
// tests/fixtures/physics2 with that folder as the resource root, so their
// images ("images/1x/...") resolve.

#include <string>

#include "tests/support/FixtureScene.h"
#include "tests/support/ScopedResourceRoot.h"

namespace cf::test {

inline std::string physics2Fixtures() {
  return fixturePath("physics2", "");
}

class Physics2Test : public FixtureSceneTest {
 protected:
  Physics2Test() : FixtureSceneTest("physics2") {}

  b2World* world() const { return scene_->getBox2dWorld(); }
  int jointCount() const { return world() ? world()->GetJointCount() : -1; }

 private:
  ScopedResourceRoot root_{physics2Fixtures()};
};

}  // namespace cf::test

// Finite but huge settings in a document: each is held to its range with one
// line naming the node, and neither the body nor anything touching it turns
// into NaN.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/physics2/Physics2TestSupport.h"
#include "tests/support/LogCapture.h"

namespace cf::test {
namespace {

bool isFinite(const b2Vec2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

class HugeNumbersTest : public Physics2Test {};

TEST_F(HugeNumbersTest, SettingsAreHeldToTheirRangesAndEveryBodyStaysFinite) {
  test::LogCapture captured;
  LHScene* scene = load("huge_numbers.lhplist");
  for (int i = 0; scene && i < 60; ++i) frame();
  std::string out = captured.text();
  ASSERT_NE(scene, nullptr);

  const char* limitedNodes[] = {"heavy",      "spinner",     "rusher",     "grippy",
                                "bouncy",     "spring",      "weldSpring", "wheelSpring",
                                "motorHinge", "motorSlider", "bigPulley",  "bigGear"};
  for (const char* name : limitedNodes) {
    const std::string named = "\"" + std::string(name) + "\": ";
    std::size_t at = out.find(named);
    EXPECT_NE(at, std::string::npos) << name << "\n" << out;
    if (at != std::string::npos) {
      EXPECT_NE(out.find("out of range", at), std::string::npos) << name;
    }
  }
  // Every joint was made, with its settings held.
  EXPECT_EQ(jointCount(), 7);
  for (b2Body* b = world()->GetBodyList(); b; b = b->GetNext()) {
    const char* name = reinterpret_cast<Node*>(b->GetUserData().pointer)->getName().c_str();
    EXPECT_TRUE(isFinite(b->GetPosition()) && std::isfinite(b->GetAngle())) << name;
    EXPECT_TRUE(isFinite(b->GetLinearVelocity()) && std::isfinite(b->GetAngularVelocity())) << name;
  }
  EXPECT_LE(bodyOf("heavy")->GetGravityScale(), 100.0f);
  // The world's own gravity is held too.
  scene->setGlobalGravity(Vec2(0, -1e30f));
  EXPECT_EQ(scene->getGlobalGravity(), Vec2(0, -1000));
}

}  // namespace
}  // namespace cf::test

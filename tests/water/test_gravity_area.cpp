// Gravity areas push 1 kg boxes by one impulse per drawn frame: a rectangle
// only those inside it, a disc towards its centre, fading to nothing at the
// rim.

#include "runtime/water/LHGravityArea.h"
#include "tests/water/WaterTestSupport.h"

namespace cf::test {
namespace {

class GravityAreaTest : public WaterSceneTest {
 protected:
  void SetUp() override {
    WaterSceneTest::SetUp();
    ASSERT_NE(load("gravity_areas.lhplist"), nullptr);
  }
  // Velocity (m/s, equal to the impulse on 1 kg) after one drawn frame.
  b2Vec2 kickOf(const char* name) const { return bodyOf(name)->GetLinearVelocity(); }
};

TEST_F(GravityAreaTest, DocumentScaleIsFoldedIntoTheSize) {
  auto* lift = as<LHGravityArea>("lift");
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(lift->isGravityArea());
  EXPECT_FALSE(lift->isRadial());
  EXPECT_EQ(lift->getScaleX(), 1.0f);
  EXPECT_EQ(lift->getContentSize(), Size(200, 50));
  EXPECT_EQ(lift->globalRect(), Rect(156, 359, 200, 50));
  auto* well = as<LHGravityArea>("well");
  ASSERT_NE(well, nullptr);
  EXPECT_TRUE(well->isRadial());
  EXPECT_EQ(well->getContentSize(), Size(128, 128)) << "no \"scale\" in its document: 1";
}

TEST_F(GravityAreaTest, RectanglePushesOnlyBodiesInsideItEdgesIncluded) {
  visit();
  // force 30 along (0, 1): 30/32 N·s up.
  EXPECT_NEAR(kickOf("inLift").y, 30.0f / 32, 1e-5f);
  EXPECT_NEAR(kickOf("onLiftEdge").y, 30.0f / 32, 1e-5f);
  EXPECT_EQ(kickOf("beside").y, 0.0f);
  EXPECT_EQ(kickOf("inLift").x, 0.0f);

  as<LHGravityArea>("lift")->setForce(0);
  bodyOf("inLift")->SetLinearVelocity(b2Vec2(0, 0));
  visit();
  EXPECT_EQ(kickOf("inLift").y, 0.0f);
}

TEST_F(GravityAreaTest, DiscPullsTowardsItsCentreFullStrengthThereNoneAtTheRim) {
  visit();
  // force 32: 1 N·s at the centre, falling linearly to 0 at 64 points.
  struct Case {
    const char* name;
    float x;
  } cases[] = {
      {"nearCentre", -(64 - 4) / 64.0f},  // 4 points right of the centre
      {"atCentre", 0.0f},                 // no direction to pull in
      {"halfwayRight", -0.5f},
      {"halfwayLeft", 0.5f},
      {"onRim", 0.0f},
      {"pastRim", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(kickOf(c.name).x, c.x, 1e-5f);
    EXPECT_NEAR(kickOf(c.name).y, 0.0f, 1e-5f);
  }
  // The rectangle's bodies are not the disc's.
  EXPECT_EQ(kickOf("beside").x, 0.0f);
}

}  // namespace
}  // namespace cf::test

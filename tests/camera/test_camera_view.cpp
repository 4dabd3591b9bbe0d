// What an active camera does with the game world layer when it follows
// nothing: where the document places the view, the clamp to the game world,
// timed and pinch zooms, and looks at a point.
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "engine/input/Event.h"
#include "tests/support/LogCapture.h"

namespace cf::test {
namespace {

using CameraView = CameraSceneTest;

TEST_F(CameraView, ADocumentCameraHoldsTheViewItWasPlacedOver) {
  ASSERT_TRUE(load("still.lhplist"));
  // Placed over (312, 484): that point is drawn at the screen centre.
  frames(1);
  expectNear(world()->getPosition(), {200, -100});
  expectNear(camera()->getViewCentre(), {312, 484});
  frames(30);
  expectNear(world()->getPosition(), {200, -100}, "nothing moves it on its own");
  camera()->setPosition({-40, 25});
  frames(1);
  expectNear(world()->getPosition(), {-40, 25});
}

struct RestrictionCase {
  const char* what;
  const char* document;
  float zoom;
  Vec2 requested;
  Vec2 expected;
};

// Narrow: the world is 512 x 384 with its top left at (256, 576). Wide: 2048
// x 1536 with its top left at (-512, 1152).
const RestrictionCase kRestrictionCases[] = {
    {"a narrow world keeps its left edge and top at the screen's",
     "restrict_narrow.lhplist",
     1,
     {200, -100},
     {-256, 192}},
    {"whichever way it is pushed", "restrict_narrow.lhplist", 1, {-900, 900}, {-256, 192}},
    {"inside a wide world nothing is clamped",
     "restrict_wide.lhplist",
     1,
     {200, -100},
     {200, -100}},
    {"past the wide world's left and bottom edges",
     "restrict_wide.lhplist",
     1,
     {600, -500},
     {512, -384}},
    {"past its right and top edges", "restrict_wide.lhplist", 1, {-900, 900}, {-512, 384}},
    {"at half zoom the wide world just fills the screen",
     "restrict_wide.lhplist",
     0.5,
     {0, 0},
     {256, 192}},
};

TEST_F(CameraView, RestrictionKeepsTheGameWorldOnScreen) {
  for (const RestrictionCase& c : kRestrictionCases) {
    ASSERT_TRUE(load(c.document)) << c.what;
    frames(1);
    camera()->setZoomValue(c.zoom);
    camera()->setPosition(c.requested);
    expectNear(camera()->getPosition(), c.expected, c.what);
    frames(1);
    expectNear(world()->getPosition(), c.expected, c.what);
    EXPECT_FLOAT_EQ(world()->getScale(), c.zoom) << c.what;
  }
}

TEST_F(CameraView, TimedZoomsStopAtTheMinimumZoom) {
  // A world twice the screen each way must fill it: no zoom below 0.5.
  ASSERT_TRUE(load("restrict_wide.lhplist"));
  frames(1);
  EXPECT_FLOAT_EQ(camera()->getMinimumZoom(), 0.5f);
  camera()->zoomToValueInSeconds(0.2f, 1.0f);
  frames(30);
  EXPECT_NEAR(camera()->getZoomValue(), 0.75f, 0.01f) << "halfway from 1 to the minimum";
  frames(31);
  EXPECT_FLOAT_EQ(camera()->getZoomValue(), 0.5f);
  EXPECT_FALSE(camera()->isZooming());

  // Unrestricted, the floor is 0.1; a zoom of no duration lands at once.
  ASSERT_TRUE(load("still.lhplist"));
  frames(1);
  camera()->zoomByValueInSeconds(-5.0f, 0.0f);
  frames(1);
  EXPECT_FLOAT_EQ(camera()->getZoomValue(), 0.1f);
}

TEST_F(CameraView, PinchesAndTheWheelZoomAroundThePointUnderThem) {
  ASSERT_TRUE(load("still.lhplist"));
  frames(1);
  const Vec2 fingers(700, 500);
  const Vec2 under = world()->convertToNodeSpace(fingers);
  scene_->didPinchAtLocation(fingers, -20, true);
  EXPECT_FLOAT_EQ(camera()->getZoomValue(), 0.8f);
  expectNear(shown(under), fingers, "the pinched point stays under the fingers");

  EventMouse wheel(EventMouse::MouseEventType::MOUSE_SCROLL);
  wheel.setScrollData(0, 1);
  wheel.setCursorPosition({100, 600});
  const Vec2 underCursor = world()->convertToNodeSpace({100, 600});
  scene_->onMouseScroll(&wheel);
  EXPECT_FLOAT_EQ(camera()->getZoomValue(), 0.8f * 1.025f);
  expectNear(shown(underCursor), {100, 600}, "the point under the cursor stays");

  for (int i = 0; i < 10; ++i) scene_->didPinchAtLocation(fingers, -5, true);
  EXPECT_FLOAT_EQ(camera()->getZoomValue(), 0.1f) << "pinching stops at the minimum zoom";
  frames(1);
  EXPECT_FLOAT_EQ(world()->getScale(), 0.1f);
}

TEST_F(CameraView, LooksMoveTheViewCentreAndComeBack) {
  ASSERT_TRUE(load("still.lhplist"));
  frames(1);
  // No time: the view snaps to the target at the next evaluation.
  camera()->lookAtPositionInSeconds({1000, 100}, 0);
  frames(1);
  expectNear(world()->getPosition(), {512 - 1000, 384 - 100});
  EXPECT_TRUE(camera()->isLookingAt());
  camera()->resetLookAt();
  frames(1);
  expectNear(world()->getPosition(), {200, -100}, "back where it looked before");
  EXPECT_FALSE(camera()->isLookingAt());

  // Over one second: halfway after half a second, then held at the target.
  camera()->lookAtPositionInSeconds({1000, 100}, 1);
  frames(30);
  expectNear(camera()->getViewCentre(), {312 + 688 * 0.5f, 484 - 384 * 0.5f});
  test::LogCapture captured;
  camera()->lookAtPositionInSeconds({0, 0}, 0);
  EXPECT_EQ(captured.text(),
            "Camera: Camera is already looking somewhere. Please first reset lookAt by calling "
            "resetLookAt\n");
  frames(60);
  expectNear(camera()->getViewCentre(), {1000, 100});
  camera()->resetLookAtInSeconds(1);
  frames(30);
  expectNear(camera()->getViewCentre(), {1000 - 688 * 0.5f, 100 + 384 * 0.5f});
  frames(31);
  expectNear(world()->getPosition(), {200, -100});
  EXPECT_FALSE(camera()->isLookingAt());
}

}  // namespace
}  // namespace cf::test

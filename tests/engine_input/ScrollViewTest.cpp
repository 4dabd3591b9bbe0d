/*
 * Checks how a ScrollView moves its inner container under drags, the wheel and the glide after a
 * release. Input is sent through InputSystem, and the tests then read the container's y, running
 * update() by hand where time has to pass. A larger y shows lower rows, so dragging up adds to it.
 */
#include "engine/widgets/ScrollView.h"
#include "tests/support/StageTest.h"

namespace cf::test {
namespace {

// A 200 x 100 window on a 500 high list: the container's y runs from -400
// (top shown) to 0 (bottom shown).
class ScrollViewTest : public StageTest {
 protected:
  // The view covers world (50, 50) to (250, 150), which decides the touches it takes. The lowest
  // container y is 100 - 500 = -400.
  void SetUp() override {
    StageTest::SetUp();
    view = ScrollView::create();
    view->setContentSize(Size(200, 100));
    view->setPosition(Vec2(50, 50));
    view->setInnerContainerSize(Size(200, 500));
    scene->addChild(view);
  }
  void frames(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) view->update(1.0f / 60);
  }
  void vdrag(float fromY, float dy) { drag(Vec2(150, fromY), Vec2(150, fromY + dy)); }

  ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndDragsWithinBounds) {
  EXPECT_FLOAT_EQ(view->getMinContainerY(), -400.0f);
  EXPECT_FLOAT_EQ(view->getContainerY(), -400.0f);
  // `whileHeld` is the container's y before the release, `afterRelease` the y a second later, when
  // any spring back must be over.
  struct Case {
    const char* what;
    float startY, fromY, dy;
    bool bounce;
    float whileHeld, afterRelease;
  };
  // Past a bound, bounce lets through half of the excess: -400 - 40 is 40 too far and shows as
  // -420, and -20 + 60 = 40 shows as 20. The last row starts at y 160, above the view's top edge
  // at 150.
  const Case cases[] = {
      {"pull up shows lower rows", -400, 60, 60, false, -340, -340},
      {"past the top without bounce stops at the bound", -400, 60, -40, false, -400, -400},
      {"past the top with bounce stretches and springs back", -400, 60, -40, true, -420, -400},
      {"past the bottom with bounce", -20, 60, 60, true, 20, 0},
      {"below the drag threshold nothing moves", -200, 60, 8, false, -200, -200},
      {"a touch outside the view is not taken", -200, 160, 60, false, -200, -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->jumpToTop();
    view->setBounceEnabled(c.bounce);
    // Set after jumpToTop(), which would otherwise overwrite the row's starting position.
    view->getInnerContainer()->setPositionY(c.startY);
    InputSystem::dispatchTouchBegan(0, Vec2(150, c.fromY));
    InputSystem::dispatchTouchMoved(0, Vec2(150, c.fromY + c.dy));
    EXPECT_FLOAT_EQ(view->getContainerY(), c.whileHeld);
    InputSystem::dispatchTouchEnded(0, Vec2(150, c.fromY + c.dy));
    frames(1.0f);
    EXPECT_FLOAT_EQ(view->getContainerY(), c.afterRelease);
  }
}

TEST_F(ScrollViewTest, ReleasedDragGlidesOnAndStopsInBounds) {
  InputSystem::dispatchTouchBegan(0, Vec2(150, 60));
  for (int i = 1; i <= 6; ++i) {
    // One frame before each move gives the drag a speed, 5 units a frame. The table test above
    // runs no frames while dragging, and there the container stays where it was let go.
    frames(1.0f / 60);
    InputSystem::dispatchTouchMoved(0, Vec2(150, 60 + 5.0f * i));
  }
  InputSystem::dispatchTouchEnded(0, Vec2(150, 90));
  // Six moves of 5 from -400. Nothing glides until the next update.
  EXPECT_FLOAT_EQ(view->getContainerY(), -370.0f);
  frames(3.0f);
  EXPECT_GT(view->getContainerY(), -370.0f);
  EXPECT_LE(view->getContainerY(), 0.0f);
  EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, WheelScrollsOverTheViewOnly) {
  // Tells whether the scroll got past the view to a listener behind it.
  bool behindGotIt = false;
  auto* behind = EventListenerMouse::create();
  behind->onMouseScroll = [&](EventMouse*) { behindGotIt = true; };
  dispatcher()->addEventListenerWithFixedPriority(behind, 1);

  view->jumpToBottom();
  InputSystem::dispatchScroll(1, Vec2(100, 100));  // away from the user: towards the top
  EXPECT_FLOAT_EQ(view->getContainerY(), -ScrollView::kWheelStep);
  EXPECT_FALSE(behindGotIt);
  // Three steps down from one step above the bottom would end two steps past it, so the clamp is
  // what gives 0.
  InputSystem::dispatchScroll(-3, Vec2(100, 100));  // clamps at the bottom
  EXPECT_FLOAT_EQ(view->getContainerY(), 0.0f);
  InputSystem::dispatchScroll(1, Vec2(10, 10));  // outside
  EXPECT_FLOAT_EQ(view->getContainerY(), 0.0f);
  EXPECT_TRUE(behindGotIt);
  // Turning touch off has to stop the wheel as well, though no touch is involved.
  view->setTouchEnabled(false);
  InputSystem::dispatchScroll(1, Vec2(100, 100));
  EXPECT_FLOAT_EQ(view->getContainerY(), 0.0f);
}

TEST_F(ScrollViewTest, ChildrenLiveInTheContainerAndKeepTheirTaps) {
  Node* row = Node::create();
  row->setContentSize(Size(200, 40));
  // With the container at -400 and the view at 50, the row shows at world y 90 to 130, so touches
  // at 130 are on its upper edge.
  row->setPosition(Vec2(0, 440));  // the top row of the list
  view->addChild(row);
  EXPECT_EQ(row->getParent(), view->getInnerContainer());
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("row", true), row);

  tap(Vec2(150, 130));  // the row is shown at the view's top
  EXPECT_EQ(log, (Log{"row:began", "row:ended"}));
  log.clear();
  vdrag(130, -60);
  // The drag starts on the row, so the row gets the touch first and is cancelled when the view
  // takes over.
  EXPECT_EQ(log, (Log{"row:began", "row:cancelled"}));

  // Called on the view although the container is the parent, so removal has to be passed on just
  // as addChild() is.
  view->removeChild(row);
  EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace cf::test

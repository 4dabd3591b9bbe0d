/*
 * Drives a three-page PageView with made-up touches and checks the page it settles on, its scroll
 * offset and its TURNING events. Touches go through InputSystem to the dispatcher as real ones
 * would, while time passes mostly by calling the view's update() by hand. A swipe only starts the
 * movement, so frames must run after it before the result is read.
 */
#include "engine/widgets/Layout.h"
#include "engine/widgets/PageView.h"
#include "tests/support/StageTest.h"
#include "tests/support/DirectorFrames.h"

namespace cf::test {
namespace {

// Pages are as wide as the view, so page i rests at offset i x 480: 0, 480 and 960.
class PageViewTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    view = PageView::create();
    view->setContentSize(Size(480, 320));
    for (int i = 0; i < 3; ++i) {
      Layout* page = Layout::create();
      page->setContentSize(Size(480, 320));
      view->addPage(page);
    }
    // Stores the index as it stands when the event is sent, so `turned` tells both how many events
    // came and for which page.
    view->addEventListener([this](PageView* v, PageView::EventType type) {
      if (type == PageView::EventType::TURNING) turned.push_back(v->getCurrentPageIndex());
    });
    scene->addChild(view);
  }

  void frames(float seconds, float step = 1.0f / 60) {
    for (float t = 0; t < seconds; t += step) view->update(step);
  }

  // A horizontal drag; `secondsPerMove` of frames pass before each move.
  void swipe(float fromX, float dx, float secondsPerMove = 0, int moves = 4) {
    InputSystem::dispatchTouchBegan(0, Vec2(fromX, 160));
    // Evenly spaced moves: from 300 with dx -200 they go to 250, 200, 150 and 100. With no frames
    // between them the view sees no time pass, which makes the drag a flick.
    for (int i = 1; i <= moves; ++i) {
      if (secondsPerMove > 0) frames(secondsPerMove);
      InputSystem::dispatchTouchMoved(0, Vec2(fromX + dx * i / moves, 160));
    }
    InputSystem::dispatchTouchEnded(0, Vec2(fromX + dx, 160));
  }

  PageView* view = nullptr;
  std::vector<int> turned;
};

TEST_F(PageViewTest, SwipesTurnOnePageOrSnapBack) {
  struct Case {
    const char* what;
    int startPage;
    float dx, secondsPerMove;
    int expectedPage;
    bool expectEvent;
  };
  // Both -40 rows cover the same distance and differ only in time, so speed alone decides the
  // turn. A flick of 25 is too short to turn, and 200 turns although it is less than half a page.
  const Case cases[] = {
      {"long drag left turns forward", 0, -200, 0.1f, 1, true},
      {"long drag right turns back", 2, 200, 0.1f, 1, true},
      {"quick flick turns", 1, -40, 0, 2, true},
      {"slow short drag snaps back", 1, -40, 0.1f, 1, true},
      {"small drag snaps back", 1, 25, 0, 1, true},
      {"no page before the first", 0, 200, 0, 0, true},
      {"no page after the last", 2, -200, 0, 2, true},
      {"below the drag threshold it is a tap", 1, -8, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->setCurrentPageIndex(c.startPage);
    // Cleared after the jump to the start page, so only events caused by the swipe are counted.
    turned.clear();
    swipe(300, c.dx, c.secondsPerMove);
    frames(0.5f);
    EXPECT_EQ(view->getCurrentPageIndex(), c.expectedPage);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), c.expectedPage * 480.0f);
    EXPECT_FALSE(view->isScrolling());
    // Snapping back sends the event too, with the unchanged page. Only a touch that never became a
    // drag sends none.
    EXPECT_EQ(turned, c.expectEvent ? std::vector<int>{c.expectedPage} : std::vector<int>{});
  }
}

TEST_F(PageViewTest, ScrollToPageAnimatesAndLandsExactly) {
  view->getPage(1)->setBackGroundColor(Color3B(0, 0, 255));
  view->scrollToPage(2);
  // The index names the target at once, while the offset is still on its way.
  EXPECT_EQ(view->getCurrentPageIndex(), 2);
  // Through the director: the view schedules its own update and draws clipped.
  test::runFrames(9);
  EXPECT_GT(view->getScrollOffset(), 480.0f);  // eased: past half way at half time
  EXPECT_LT(view->getScrollOffset(), 960.0f);
  EXPECT_TRUE(turned.empty());
  // Runs past the end of the animation, which must stop at exactly 2 x 480 and send its event only
  // then.
  frames(0.2f);
  EXPECT_FLOAT_EQ(view->getScrollOffset(), 960.0f);
  EXPECT_EQ(turned, std::vector<int>{2});

  // Already there: the event still comes, on the next frame.
  view->scrollToPage(2);
  view->update(1.0f / 60);
  EXPECT_EQ(turned, (std::vector<int>{2, 2}));
  // Out of range indices clamp.
  view->scrollToPage(-4);
  frames(0.4f);
  EXPECT_EQ(view->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(view->getScrollOffset(), 0.0f);
}

TEST_F(PageViewTest, ControlsOnPagesKeepTapsButLoseDrags) {
  // Covers (200, 100) to (280, 180), so both the tap at (240, 140) and the swipe starting at (240,
  // 160) begin on it.
  Node* button = box(view->getPage(0), Rect(200, 100, 80, 80));
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("button", true), button);

  tap(Vec2(240, 140));
  EXPECT_EQ(log, (Log{"button:began", "button:ended"}));
  EXPECT_EQ(view->getCurrentPageIndex(), 0);

  log.clear();
  swipe(240, -200);
  frames(0.5f);
  // The button gets the touch first and loses it once the view takes it as a drag; a cancel, not
  // an end, keeps it from acting as a click.
  EXPECT_EQ(log, (Log{"button:began", "button:cancelled"}));
  EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

// The same swipe is tried each time and turns the page at the end, so it is the obstacle that
// stopped the earlier ones.
TEST_F(PageViewTest, NoSwipeWhenDisabledHiddenOrCovered) {
  view->setTouchEnabled(false);
  swipe(300, -200);
  frames(0.5f);
  EXPECT_EQ(view->getCurrentPageIndex(), 0);
  view->setTouchEnabled(true);

  // Hides the parent and not the view itself, so the view has to take its ancestors' visibility
  // into account.
  scene->setVisible(false);
  swipe(300, -200);
  frames(0.5f);
  EXPECT_EQ(view->getCurrentPageIndex(), 0);
  scene->setVisible(true);

  // An overlay drawn over the view takes the touch first.
  Node* overlay = box(scene, Rect(0, 0, 480, 320), 5);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("overlay", true), overlay);
  swipe(300, -200);
  frames(0.5f);
  EXPECT_EQ(view->getCurrentPageIndex(), 0);
  overlay->removeFromParent();

  swipe(300, -200);
  frames(0.5f);
  EXPECT_EQ(view->getCurrentPageIndex(), 1);
  // A single event for the whole test: the blocked swipes sent none, not even for a snap back.
  EXPECT_EQ(turned, std::vector<int>{1});
}

}  // namespace
}  // namespace cf::test

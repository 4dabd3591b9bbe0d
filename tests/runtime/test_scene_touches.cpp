// The scene's own touch handling: the first touch goes to the single-touch
// hooks, two fingers moving apart or together become pinches.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "runtime/LHScene.h"

namespace cf {
namespace {

using namespace testing_support;

// Stands in for a game's scene and records which hooks are reached. The touch and pinch hooks only
// write to the log, while onMouseScroll also passes the event on to LHScene.
class PinchScene : public LHScene {
 public:
  struct Pinch {
    Vec2 location;
    float delta;
    bool closing;
  };
  bool onTouchBegan(Touch* t, Event*) override {
    log.push_back("began " + std::to_string(t->getID()));
    return true;
  }
  void onTouchMoved(Touch* t, Event*) override {
    log.push_back("moved " + std::to_string(t->getID()));
  }
  void onTouchEnded(Touch* t, Event*) override {
    log.push_back("ended " + std::to_string(t->getID()));
  }
  void onMouseScroll(Event* e) override {
    log.push_back("scroll");
    LHScene::onMouseScroll(e);
  }
  void didPinchAtLocation(Vec2 location, float delta, bool closing) override {
    pinches.push_back({location, delta, closing});
  }
  std::vector<std::string> log;
  std::vector<Pinch> pinches;
};

// Calls the multi-touch handlers directly, with no dispatcher and a null event, so the order and
// positions of the touches are fully under the test's control.
TEST(LHSceneTouches, TwoFingerMovesBecomePinches) {
  startEngine();
  RefPtr<PinchScene> scene = RefPtr<PinchScene>::adopt(new PinchScene());
  ASSERT_TRUE(
      scene->initWithContentOfFile(writeDocument("touch.lhplist", testing_support::scene(""))));
  RefPtr<Touch> a = RefPtr<Touch>::adopt(new Touch());
  RefPtr<Touch> b = RefPtr<Touch>::adopt(new Touch());
  // The fingers go down 220 apart, but that distance is not used: the first move below sets the
  // one that later moves are compared with.
  a->setTouchInfo(1, Vec2(-10, 0));
  b->setTouchInfo(2, Vec2(210, 0));
  std::vector<Touch*> both{a.get(), b.get()};
  scene->onTouchesBegan(both, nullptr);

  auto move = [&](Vec2 pa, Vec2 pb) {
    a->setTouchInfo(1, pa);
    b->setTouchInfo(2, pb);
    scene->onTouchesMoved(both, nullptr);
  };
  move({0, 0}, {200, 0});  // 200 apart: the first distance, nothing to compare with
  EXPECT_TRUE(scene->pinches.empty());
  // The delta is the new distance less the kept one, 180-200 = -20, and a negative delta means
  // closing. The location is the midpoint, (10+190)/2 = 100.
  move({10, 0}, {190, 0});  // 180 apart
  ASSERT_EQ(scene->pinches.size(), 1u);
  EXPECT_FLOAT_EQ(scene->pinches[0].delta, -20);
  EXPECT_TRUE(scene->pinches[0].closing);
  EXPECT_EQ(scene->pinches[0].location, Vec2(100, 0));
  move({11, 0}, {189, 0});  // under 2 points: ignored, distance kept
  // The ignored move left the kept distance at 180, so this one reports 198-180 = 18. Had it
  // stored its own 178, the delta would be 20.
  move({1, 0}, {199, 0});   // opening from 180 to 198
  ASSERT_EQ(scene->pinches.size(), 2u);
  EXPECT_FLOAT_EQ(scene->pinches[1].delta, 18);
  EXPECT_FALSE(scene->pinches[1].closing);
  move({11, 5}, {209, 5});  // both moving the same way: no pinch
  EXPECT_EQ(scene->pinches.size(), 2u);

  scene->onTouchesEnded(both, nullptr);
  // An empty list of touches must be accepted and must not produce another "ended".
  scene->onTouchesEnded({}, nullptr);
  // All five moves reach the single-touch hook, pinch or not, but only for the first touch: touch
  // 2 does not appear in the log.
  EXPECT_EQ(scene->log, (std::vector<std::string>{"began 1", "moved 1", "moved 1", "moved 1",
                                                  "moved 1", "moved 1", "ended 1"}));
}

TEST(LHSceneTouches, ListenersLiveWhileTheSceneIsOnStage) {
  startEngine();
  RefPtr<PinchScene> scene = RefPtr<PinchScene>::adopt(new PinchScene());
  ASSERT_TRUE(
      scene->initWithContentOfFile(writeDocument("stage.lhplist", testing_support::scene(""))));
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch());
  touch->setTouchInfo(0, Vec2(10, 10));
  // Sends one touch and one wheel step through the real dispatcher, so what arrives depends on the
  // listeners registered at that moment.
  auto deliver = [&] {
    EventTouch began;
    began.setEventCode(EventTouch::EventCode::BEGAN);
    began.setTouches({touch.get()});
    dispatcher->dispatchEvent(&began);
    EventMouse wheel(EventMouse::MouseEventType::MOUSE_SCROLL);
    wheel.setScrollData(0, 1);
    dispatcher->dispatchEvent(&wheel);
  };
  deliver();  // not on stage yet: nothing arrives
  EXPECT_TRUE(scene->log.empty());
  scene->onEnter();
  deliver();
  EXPECT_EQ(scene->log, (std::vector<std::string>{"began 0", "scroll"}));
  scene->onExit();
  // Cleared after onExit, so anything found below came from the delivery that follows it.
  scene->log.clear();
  deliver();
  EXPECT_TRUE(scene->log.empty());
}

}  // namespace
}  // namespace cf

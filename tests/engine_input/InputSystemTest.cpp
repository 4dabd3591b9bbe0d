/*
 * Builds SDL events by hand, feeds them to InputSystem::handleSDLEvent and compares what the
 * listeners receive with tables of expected input. The tests also call the dispatch functions and
 * replay() directly, to reach the layer below SDL. Held touches are kept inside the static
 * InputSystem, so the order of events within a test matters: a move or release counts only after
 * its press. SDL events carry window coordinates from the top left, while listeners report world
 * coordinates, and the tests convert between the two with world().
 */
#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "tests/support/StageTest.h"

namespace cf::test {
namespace {

using InputSystemTest = StageTest;

// `which` tells a real mouse (0 here) from the copies SDL makes of fingers, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window, not pixels: 0.25 across a 480 wide frame is 120. The
// default device only has to differ from SDL_MOUSE_TOUCHID, which marks copies made from the
// mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id, SDL_TouchID device = 5) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// With the scancode left unknown, the keysym alone has to identify the key. A non-zero `repeat`
// marks the event as auto-repeat.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan = SDL_SCANCODE_UNKNOWN,
              Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scan;
  e.key.repeat = repeat;
  return e;
}

// Logs each touch phase in order of arrival. The listener's callbacks hold `this`, so the recorder
// must stay alive and in place while touches are being dispatched.
class TouchRecorder {
 public:
  explicit TouchRecorder(EventDispatcher* d) {
    auto* l = EventListenerTouchOneByOne::create();
    // The comma expression logs the touch, then returns true to claim it; a one-by-one listener
    // gets the later phases only of touches it has claimed.
    l->onTouchBegan = [this](Touch* t, Event*) { return note("began", t), true; };
    l->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
    l->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
    l->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
    d->addEventListenerWithFixedPriority(l, -1);
  }
  struct Entry {
    std::string what;
    int id;
    Vec2 at;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> got;

 private:
  void note(const char* what, Touch* t) { got.push_back({what, t->getID(), t->getLocation()}); }
};

// Window point to world point, by the director's own conversion, so that expected values are
// worked out for the current view and not written by hand.
Vec2 world(float x, float y) {
  return Director::getInstance()->convertToGL(Vec2(x, y));
}

TEST_F(InputSystemTest, MouseAndFingersBecomeTouchesAndSyntheticCopiesAreDropped) {
  TouchRecorder rec(dispatcher());
  using E = TouchRecorder::Entry;
  // One continuous sequence, not separate cases: the left release at (35, 45) ends the press made
  // three events earlier, and the right button's release in between must not end it.
  const SDL_Event events[] = {
      mouseMotion(5, 5),  // not held: no touch
      mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
      mouseMotion(30, 40),
      mouseButton(SDL_MOUSEBUTTONUP, 30, 40, 0, SDL_BUTTON_RIGHT),  // other buttons: no touch
      mouseButton(SDL_MOUSEBUTTONUP, 35, 45),
      // Copies SDL makes of fingers / of the mouse must not count twice.
      mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
      mouseMotion(2, 2, SDL_TOUCH_MOUSEID),
      mouseButton(SDL_MOUSEBUTTONUP, 2, 2, SDL_TOUCH_MOUSEID),
      finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
      finger(SDL_FINGERUP, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
      // Two real fingers, normalised to the 480 x 320 frame.
      finger(SDL_FINGERDOWN, 0.25f, 0.5f, 77),
      finger(SDL_FINGERDOWN, 0.75f, 0.25f, 78),
      finger(SDL_FINGERMOTION, 0.5f, 0.5f, 77),
      finger(SDL_FINGERUP, 0.5f, 0.5f, 77),
      finger(SDL_FINGERMOTION, 0.1f, 0.1f, 77),  // already up: ignored
      finger(SDL_FINGERUP, 0.75f, 0.25f, 78),
  };
  for (const SDL_Event& e : events) InputSystem::handleSDLEvent(e);
  // Sixteen events leave eight entries. The mouse is touch 0, and the fingers get 1 and 2 whatever
  // SDL calls them (77 and 78). Finger 77 starts at 0.25 x 480 = 120 and 0.5 x 320 = 160.
  const std::vector<E> expected = {
      {"began", 0, world(10, 20)},   {"moved", 0, world(30, 40)},  {"ended", 0, world(35, 45)},
      {"began", 1, world(120, 160)}, {"began", 2, world(360, 80)}, {"moved", 1, world(240, 160)},
      {"ended", 1, world(240, 160)}, {"ended", 2, world(360, 80)},
  };
  EXPECT_EQ(rec.got, expected);
  // Checks the bookkeeping apart from the log: a dropped copy that was still tracked would show up
  // here.
  EXPECT_EQ(InputSystem::getActiveTouchCount(), 0u);
  // The view flips y: the top-left pixel is the top of the world.
  EXPECT_FLOAT_EQ(world(0, 0).y, 320.0f);
}

TEST_F(InputSystemTest, LosingFocusCancelsHeldTouches) {
  TouchRecorder rec(dispatcher());
  InputSystem::handleSDLEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  InputSystem::handleSDLEvent(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  InputSystem::handleSDLEvent(focus);
  // Two begans and two cancels. The assert ends the test on any other count, because indexes 2 and
  // 3 are read next.
  ASSERT_EQ(rec.got.size(), 4u);
  EXPECT_EQ(rec.got[2].what, "cancelled");
  EXPECT_EQ(rec.got[3].what, "cancelled");
  // Motion after the cancel is not a drag any more.
  InputSystem::handleSDLEvent(mouseMotion(20, 20));
  EXPECT_EQ(rec.got.size(), 4u);
}

TEST_F(InputSystemTest, KeysArriveAsPressAndReleaseWithEscapeAndBackAsTheBackKey) {
  using K = EventKeyboard::KeyCode;
  std::vector<std::pair<K, bool>> got;
  auto* l = EventListenerKeyboard::create();
  l->onKeyPressed = [&](K k, Event*) { got.emplace_back(k, true); };
  l->onKeyReleased = [&](K k, Event*) { got.emplace_back(k, false); };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

  // One event and all it should produce. Most rows are releases with no press before them, so a
  // release has to be passed on by itself.
  struct Case {
    SDL_Event event;
    std::vector<std::pair<K, bool>> expected;
  };
  // The third row has no usable keysym, so the key must be found by its scancode.
  const Case cases[] = {
      {key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {{K::KEY_BACK, false}}},
      {key(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), {{K::KEY_ESCAPE, false}}},
      {key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK), {{K::KEY_BACK, true}}},
      {key(SDL_KEYDOWN, SDLK_SPACE), {{K::KEY_SPACE, true}}},
      {key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, 1), {}},  // auto-repeat
      {key(SDL_KEYUP, SDLK_RETURN), {{K::KEY_ENTER, false}}},
      {key(SDL_KEYUP, SDLK_q), {{K::KEY_Q, false}}},
      {key(SDL_KEYUP, SDLK_7), {{K::KEY_7, false}}},
      {key(SDL_KEYUP, SDLK_LEFT), {{K::KEY_LEFT_ARROW, false}}},
      {key(SDL_KEYUP, SDLK_F3), {{K::KEY_F3, false}}},
      {key(SDL_KEYUP, SDLK_CAPSLOCK), {}},  // unmapped keys are not sent
  };
  for (const Case& c : cases) {
    // Without this, a row that expects nothing would still see the keys of the row before.
    got.clear();
    InputSystem::handleSDLEvent(c.event);
    EXPECT_EQ(got, c.expected) << "sym " << c.event.key.keysym.sym;
  }
}

TEST_F(InputSystemTest, WheelScrollsAtTheCursor) {
  std::vector<std::pair<float, Vec2>> got;
  auto* l = EventListenerMouse::create();
  l->onMouseScroll = [&](EventMouse* e) { got.emplace_back(e->getScrollY(), e->getLocation()); };
  dispatcher()->addEventListenerWithFixedPriority(l, 1);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.mouseX = 40;
  e.wheel.mouseY = 60;
  InputSystem::handleSDLEvent(e);
  // The same y of 1 now has to arrive as -1, since a flipped wheel reports its direction reversed.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  InputSystem::handleSDLEvent(e);
  // The event is still complete apart from its source, so only the check for finger-made copies
  // can keep a third entry out of `got`.
  e.wheel.which = SDL_TOUCH_MOUSEID;
  InputSystem::handleSDLEvent(e);
  EXPECT_EQ(got,
            (std::vector<std::pair<float, Vec2>>{{1.0f, world(40, 60)}, {-1.0f, world(40, 60)}}));
}

// Replays: the observer sees what the listeners are sent, once (input a
// listener sends while handling other input is not told again); while
// diverted, the player's input goes to the sink untracked and only
// replay() reaches the listeners.
TEST_F(InputSystemTest, ObserverSeesOutermostInputAndDiversionLetsOnlyReplaysThrough) {
  using K = EventKeyboard::KeyCode;
  using Kind = InputRecord::Kind;
  TouchRecorder rec(dispatcher());
  // Enter taps at (50, 60), as the key focus does.
  auto* keys = EventListenerKeyboard::create();
  // Sends touches from inside a key's dispatch, which makes them nested input. Touch id 9 keeps
  // them apart from the mouse's touch 0.
  keys->onKeyPressed = [](K k, Event*) {
    if (k != K::KEY_ENTER) return;
    InputSystem::dispatchTouchBegan(9, Vec2(50, 60));
    InputSystem::dispatchTouchEnded(9, Vec2(50, 60));
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
  std::vector<InputRecord> seen, diverted;
  InputSystem::setObserver([&](const InputRecord& r) { seen.push_back(r); });
  InputSystem::handleSDLEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  InputSystem::dispatchKey(K::KEY_ENTER, true);
  // The observer is told of the mouse press and the key, while the recorder below has three
  // entries, because listeners do get the nested tap.
  ASSERT_EQ(seen.size(), 2u) << "the tap the key made is not told";
  EXPECT_EQ(seen[0].kind, Kind::TouchBegan);
  EXPECT_EQ(seen[0].point, world(10, 20));
  EXPECT_EQ(seen[1].kind, Kind::KeyPressed);
  EXPECT_EQ(rec.got.size(), 3u) << "began 0, then the key's tap";

  // Touch 0 is deliberately still held when the diversion starts, so that the release below can be
  // shown not to end it.
  InputSystem::setDiversion([&](const InputRecord& r) { diverted.push_back(r); });
  EXPECT_TRUE(InputSystem::isDiverted());
  InputSystem::handleSDLEvent(mouseButton(SDL_MOUSEBUTTONUP, 30, 40));
  InputSystem::handleSDLEvent(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 4));
  InputSystem::dispatchKey(K::KEY_ENTER, true);
  // The mouse release, the finger press and the key. The key's listener never ran, so no tap from
  // it is among them.
  EXPECT_EQ(diverted.size(), 3u);
  EXPECT_EQ(rec.got.size(), 3u) << "nothing of the player's reaches the listeners";
  EXPECT_EQ(InputSystem::getActiveTouchCount(), 1u) << "touch 0 still down, the finger untracked";

  // The id is left at its default, which has to mean touch 0 for the expected "ended" entry to
  // match. The point is a world position already and is passed on unflipped.
  InputRecord up;
  up.kind = Kind::TouchEnded;
  up.point = Vec2(7, 8);
  InputSystem::replay(up);
  InputRecord enter;
  enter.kind = Kind::KeyPressed;
  enter.key = K::KEY_ENTER;
  InputSystem::replay(enter);
  using E = TouchRecorder::Entry;
  // Only what came after the first three entries is compared. The tap is made by the key listener
  // while replay() is running, so it must get past the diversion too; the sink's count stays at 3.
  const std::vector<E> replayed = {
      {"ended", 0, Vec2(7, 8)}, {"began", 9, Vec2(50, 60)}, {"ended", 9, Vec2(50, 60)}};
  EXPECT_EQ(std::vector<E>(rec.got.begin() + 3, rec.got.end()), replayed)
      << "a replayed key's own tap passes too";
  EXPECT_EQ(diverted.size(), 3u);
  // The replayed release is tracked, unlike the diverted one, and so ends the touch held since
  // before the diversion.
  EXPECT_EQ(InputSystem::getActiveTouchCount(), 0u);
}

}  // namespace
}  // namespace cf::test

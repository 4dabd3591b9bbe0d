// Game controllers as keys, through SDL's virtual joystick: a pad plugged in
// and pulled out while the game runs, its buttons and stick read as keys.

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/input/GameControllers.h"
#include "tests/support/StageTest.h"

namespace cf::test {
namespace {

using K = EventKeyboard::KeyCode;
using Press = std::pair<K, bool>;

class GameControllersTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    GameControllers::start();
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](K k, Event*) { got.emplace_back(k, true); };
    l->onKeyReleased = [this](K k, Event*) { got.emplace_back(k, false); };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
  }
  void TearDown() override {
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    pump();
    GameControllers::stop();
    StageTest::TearDown();
  }

  // Plugs in a virtual pad with every standard button and axis.
  void plugIn() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
  }
  void pullOut() {
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    device = -1;
    joystick = nullptr;
    pump();
  }
  // Hands SDL's queued events to the input system, as the main loop does.
  void pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) InputSystem::handleSDLEvent(e);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    pump();
  }
  void axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, a, value);
    pump();
  }

  int device = -1;
  SDL_Joystick* joystick = nullptr;
  std::vector<Press> got;
};

TEST_F(GameControllersTest, APadPluggedInWhilePlayingIsReadAsKeysUntilPulledOut) {
  ASSERT_EQ(GameControllers::openCount(), 0);
  plugIn();
  EXPECT_EQ(GameControllers::openCount(), 1);

  const struct {
    SDL_GameControllerButton button;
    std::vector<Press> keys;  // the press, then the release
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {{K::KEY_SPACE, true}, {K::KEY_SPACE, false}}},
      {SDL_CONTROLLER_BUTTON_B, {{K::KEY_BACK, true}, {K::KEY_BACK, false}}},
      {SDL_CONTROLLER_BUTTON_START, {{K::KEY_BACK, true}, {K::KEY_BACK, false}}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {{K::KEY_TAB, true}, {K::KEY_TAB, false}}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
       {{K::KEY_SHIFT, true}, {K::KEY_TAB, true}, {K::KEY_TAB, false}, {K::KEY_SHIFT, false}}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {{K::KEY_LEFT_ARROW, true}, {K::KEY_LEFT_ARROW, false}}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {{K::KEY_DOWN_ARROW, true}, {K::KEY_DOWN_ARROW, false}}},
      {SDL_CONTROLLER_BUTTON_X, {}},
  };
  for (const auto& c : cases) {
    got.clear();
    button(c.button, true);
    button(c.button, false);
    EXPECT_EQ(got, c.keys) << SDL_GameControllerGetStringForButton(c.button);
  }

  // The stick: one press past half its travel, however far it goes on, and a
  // release only back inside a quarter; turning over presses the other way.
  got.clear();
  axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
  EXPECT_EQ(got, (std::vector<Press>{{K::KEY_RIGHT_ARROW, true}}));
  axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(got, (std::vector<Press>{{K::KEY_RIGHT_ARROW, true},
                                     {K::KEY_RIGHT_ARROW, false},
                                     {K::KEY_LEFT_ARROW, true},
                                     {K::KEY_LEFT_ARROW, false}}));

  // Pulled out with the stick held up: the held arrow is let go.
  got.clear();
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  pullOut();
  EXPECT_EQ(got, (std::vector<Press>{{K::KEY_UP_ARROW, true}, {K::KEY_UP_ARROW, false}}));
  EXPECT_EQ(GameControllers::openCount(), 0);

  // And a second pad plugged in later works the same.
  plugIn();
  EXPECT_EQ(GameControllers::openCount(), 1);
  got.clear();
  button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(got, (std::vector<Press>{{K::KEY_SPACE, true}}));
}

TEST(GameControllersStick, HoldsItsDirectionBetweenAQuarterAndHalfItsTravel) {
  const struct {
    int previous;
    Sint16 value;
    int expected;
  } cases[] = {
      {0, 0, 0},       {0, 16383, 0},  {0, 16384, 1},   {0, -16384, -1},
      {1, 8192, 1},    {1, 8191, 0},   {-1, -8192, -1}, {-1, -8191, 0},
      {1, -16384, -1}, {-1, 32767, 1}, {0, 12000, 0},   {0, -32768, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameControllers::stickDirection(c.previous, c.value), c.expected)
        << c.previous << " " << c.value;
}

}  // namespace
}  // namespace cf::test

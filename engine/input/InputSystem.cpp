/*
 * Turns SDL events into touches, mouse events and keys and sends them through the director's
 * dispatcher. handleSDLEvent() works out a world point, a touch id or a key, then calls the
 * dispatch functions, which may also be called directly. Touches and keys first become an
 * InputRecord: a diversion, if one is set, takes the record and nothing more happens; otherwise
 * the observer is told and then the listeners run. replay() enters the same functions with a flag
 * that skips the diversion. Mouse events and scrolling pass neither hook. All of it shares one
 * State without locks, so calls must come from one thread.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <deque>
#include <map>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Touch.h"

namespace cf {

namespace {

using Key = EventKeyboard::KeyCode;

struct State {
  // An entry lives from a touch's beginning to its end or cancellation; moves and ends for an id
  // that is not here are dropped.
  std::map<int, RefPtr<Touch>> touches;  // by touch id
  // The touch id each finger was given when it went down, so that its later motion and release
  // find the same touch.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
  std::deque<Vec2> scriptPoints;  // world points of pushed script mouse events
  // True between a left press and its release. Motion makes touch 0 move only while this is set.
  bool mouseHeld = false;
  bool hintsSet = false;
  InputSystem::InputHook observer;
  InputSystem::InputHook diversion;
  bool replaying = false;  // inside replay(): past the diversion
  int depth = 0;           // dispatches under way: listeners may send input of their own
};

// Built on first use, so it does not depend on the order in which static objects are constructed.
State& state() {
  static State s;
  return s;
}

EventDispatcher* dispatcher() {
  return Director::getInstance()->getEventDispatcher();
}

// True when the player's input goes to the diversion (and has gone there).
bool diverted(const InputRecord& input) {
  State& s = state();
  if (!s.diversion || s.replaying) return false;
  InputSystem::InputHook sink = s.diversion;  // it may end the diversion
  sink(input);
  return true;
}

// Input a listener sends while it handles other input (a key that taps the
// focused control) follows from that input: only the outermost is told, so a
// replay of it does not send the rest twice.
void observe(const InputRecord& input) {
  // The caller already holds a Dispatching, so depth 1 means input from outside and 2 or more
  // means input sent by a listener.
  if (state().observer && state().depth == 1) state().observer(input);
}

// Counts through its lifetime, so the depth falls again on every return path, early ones included.
// It must exist before observe() is called: at depth 0 the observer would not be told.
struct Dispatching {
  Dispatching() { ++state().depth; }
  ~Dispatching() { --state().depth; }
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;
};

InputRecord touchRecord(InputRecord::Kind kind, int id, const Vec2& point) {
  InputRecord r;
  r.kind = kind;
  r.touchId = id;
  r.point = point;
  return r;
}

// The event lives on this stack frame, so a listener must not keep its address after it returns.
void send(EventTouch::EventCode code, Touch* touch) {
  EventDispatcher* d = dispatcher();
  if (!d) return;
  EventTouch ev;
  ev.setEventCode(code);
  ev.setTouches({touch});
  d->dispatchEvent(&ev);
}

// Fingers take the lowest free id above the mouse's 0.
int fingerTouchId(SDL_TouchID device, SDL_FingerID finger, bool create) {
  auto& fingers = state().fingers;
  auto key = std::make_pair(device, finger);
  auto found = fingers.find(key);
  if (found != fingers.end()) return found->second;
  // Motion or release of a finger whose press is not on record gives -1, which handleSDLEvent()
  // drops.
  if (!create) return -1;
  auto taken = [&](int id) {
    for (auto& entry : fingers)
      if (entry.second == id) return true;
    return false;
  };
  // With ids 1 and 3 taken the next finger gets 2. Ids are reused after a release, so they do not
  // identify a finger for longer than one touch.
  int id = 1;
  while (taken(id)) ++id;
  fingers[key] = id;
  return id;
}

// The view's frame in pixels and the pixels per window unit: SDL reports
// mouse positions in window units, which are not pixels on high-density
// displays, and fingers as fractions of the window.
struct Frame {
  Size pixels;
  Vec2 pixelsPerUnit{1, 1};
};

Frame currentFrame() {
  Frame f;
  Director* d = Director::getInstance();
  f.pixels = d->getWinSizeInPixels();
  if (GLView* view = d->getOpenGLView()) {
    f.pixels = view->getFrameSize();
    if (SDL_Window* window = view->getSDLWindow()) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      // Guards the division and leaves the factor at 1 when a size is not known. A window 800
      // units wide with a 1600 pixel frame gives 2, so a mouse x of 100 becomes pixel 200.
      if (ww > 0 && wh > 0 && f.pixels.width > 0 && f.pixels.height > 0)
        f.pixelsPerUnit = Vec2(f.pixels.width / ww, f.pixels.height / wh);
    }
  }
  return f;
}

Vec2 windowToWorld(int x, int y) {
  const Frame f = currentFrame();
  return Director::getInstance()->convertToGL(Vec2(x * f.pixelsPerUnit.x, y * f.pixelsPerUnit.y));
}

// Takes one queued point off the front for each script event, so it must be called exactly once
// per event: a second call would use up the next event's point. Real mice, and script events with
// nothing queued, use the window position.
Vec2 mouseToWorld(std::uint32_t which, int x, int y) {
  auto& queued = state().scriptPoints;
  if (which != InputSystem::kScriptPointerId || queued.empty()) return windowToWorld(x, y);
  const Vec2 p = queued.front();
  queued.pop_front();
  return p;
}

// Fingers come as fractions of the window, so they scale by the frame size alone: 0.5 across a
// 1080 pixel frame is pixel 540, whatever the window units are.
Vec2 fingerToWorld(const SDL_TouchFingerEvent& e) {
  const Frame f = currentFrame();
  return Director::getInstance()->convertToGL(Vec2(e.x * f.pixels.width, e.y * f.pixels.height));
}

Key translateKey(const SDL_Keysym& sym) {
  if (sym.scancode == SDL_SCANCODE_AC_BACK) return Key::KEY_BACK;
  const SDL_Keycode k = sym.sym;
  // The three ranges below are mapped by offset, so letters, digits and function keys must stay
  // consecutive in KeyCode: SDLK_c becomes KEY_A + 2.
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::KEY_A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::KEY_0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::KEY_F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::KEY_BACK;
    case SDLK_BACKSPACE:
      return Key::KEY_BACKSPACE;
    case SDLK_TAB:
      return Key::KEY_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
      return Key::KEY_ENTER;
    case SDLK_KP_ENTER:
      return Key::KEY_KP_ENTER;
    case SDLK_SPACE:
      return Key::KEY_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
      return Key::KEY_ALT;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return Key::KEY_MENU;
    case SDLK_PAUSE:
      return Key::KEY_PAUSE;
    case SDLK_DELETE:
      return Key::KEY_DELETE;
    case SDLK_INSERT:
      return Key::KEY_INSERT;
    case SDLK_HOME:
      return Key::KEY_HOME;
    case SDLK_END:
      return Key::KEY_END;
    case SDLK_PAGEUP:
      return Key::KEY_PG_UP;
    case SDLK_PAGEDOWN:
      return Key::KEY_PG_DOWN;
    case SDLK_LEFT:
      return Key::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
      return Key::KEY_RIGHT_ARROW;
    case SDLK_UP:
      return Key::KEY_UP_ARROW;
    case SDLK_DOWN:
      return Key::KEY_DOWN_ARROW;
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
    // SDL reports the key without its Shift state, so on layouts where plus is Shift and equals,
    // the equals key has to count as plus.
    case SDLK_EQUALS:
      return Key::KEY_PLUS;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::KEY_MINUS;
    default:
      return Key::KEY_NONE;
  }
}

void sendMouse(EventMouse::MouseEventType type, const Vec2& world, int button = -1) {
  EventDispatcher* d = dispatcher();
  if (!d) return;
  EventMouse ev(type);
  ev.setCursorPosition(world);
  ev.setMouseButton(static_cast<EventMouse::MouseButton>(button));
  d->dispatchEvent(&ev);
}

// SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and middle
// as 2, so subtracting one would swap them. Other buttons give -1 and are still sent as mouse
// events.
int sdlButtonToEngine(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

InputSystem* InputSystem::getInstance() {
  static InputSystem instance;
  return &instance;
}

void InputSystem::setPlatformHints() {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  state().hintsSet = true;
}

void InputSystem::handleSDLEvent(const SDL_Event& e) {
  if (!state().hintsSet) setPlatformHints();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // made from a finger
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Read before the button is looked at, so a script's right or middle click uses up its
      // queued point as well.
      const Vec2 p = mouseToWorld(e.button.which, e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down) {
          state().mouseHeld = true;
          dispatchTouchBegan(0, p);
        } else if (state().mouseHeld) {
          // Cleared before the listeners run. A release without a held press, such as one after
          // the focus was lost, ends no touch.
          state().mouseHeld = false;
          dispatchTouchEnded(0, p);
        }
      }
      sendMouse(
          down ? EventMouse::MouseEventType::MOUSE_DOWN : EventMouse::MouseEventType::MOUSE_UP, p,
          sdlButtonToEngine(e.button.button));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      // Worked out even when no button is held, both for MOUSE_MOVE and to keep the script queue
      // in step with its events.
      const Vec2 p = mouseToWorld(e.motion.which, e.motion.x, e.motion.y);
      if (state().mouseHeld) dispatchTouchMoved(0, p);
      sendMouse(EventMouse::MouseEventType::MOUSE_MOVE, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float y = static_cast<float>(e.wheel.y);
      // With reversed ("natural") scrolling SDL flips the sign; turning it back keeps positive as
      // away from the user.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y == 0) return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      // From SDL 2.26 the event carries the cursor position of the moment it was made; older
      // versions can only be asked for the latest known position.
      const int mx = e.wheel.mouseX, my = e.wheel.mouseY;
#else
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
#endif
      dispatchScroll(y, windowToWorld(mx, my));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made from the mouse
      const Vec2 p = fingerToWorld(e.tfinger);
      if (e.type == SDL_FINGERDOWN) {
        dispatchTouchBegan(fingerTouchId(e.tfinger.touchId, e.tfinger.fingerId, true), p);
        return;
      }
      const int id = fingerTouchId(e.tfinger.touchId, e.tfinger.fingerId, false);
      if (id < 0) return;
      if (e.type == SDL_FINGERMOTION) {
        dispatchTouchMoved(id, p);
      } else {
        // The id is freed before the end is sent, so a finger that goes down later can take it.
        // The local copy of the id still names the touch being ended.
        state().fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
        dispatchTouchEnded(id, p);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.type == SDL_KEYDOWN && e.key.repeat) return;
      const Key key = translateKey(e.key.keysym);
      if (key != Key::KEY_NONE) dispatchKey(key, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      // A release that happens while another window has the focus may never arrive here, so
      // whatever is down is cancelled now instead of staying held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state().mouseHeld = false;
        cancelAllTouches();
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      GameControllers::handleSDLEvent(e);
      break;
    default:
      break;
  }
}

void InputSystem::dispatchTouchBegan(int id, const Vec2& worldPoint) {
  const InputRecord record = touchRecord(InputRecord::Kind::TouchBegan, id, worldPoint);
  if (diverted(record)) return;
  Dispatching dispatching;
  auto& touches = state().touches;
  // A second press on an id that is still down first cancels the old touch at its last location,
  // so listeners never get two beginnings for one touch. The cancel runs a level deeper and is not
  // observed; replaying the press causes it again.
  if (touches.count(id)) dispatchTouchCancelled(id, touches[id]->getLocation());
  RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch());
  touch->setTouchInfo(id, worldPoint);
  touches[id] = touch;
  observe(record);
  send(EventTouch::EventCode::BEGAN, touch.get());
}

void InputSystem::dispatchTouchMoved(int id, const Vec2& worldPoint) {
  const InputRecord record = touchRecord(InputRecord::Kind::TouchMoved, id, worldPoint);
  if (diverted(record)) return;
  Dispatching dispatching;
  auto& touches = state().touches;
  auto found = touches.find(id);
  if (found == touches.end()) return;
  // Holds its own reference, because a listener may end this touch and so erase the map entry
  // while the event is still being sent.
  RefPtr<Touch> touch = found->second;
  touch->setTouchInfo(id, worldPoint);
  observe(record);
  send(EventTouch::EventCode::MOVED, touch.get());
}

// Shared by end and cancel, which differ only in the code sent. An id that is not down returns
// before the observer is told, so a recording has no ends without a touch.
static void finishTouch(const InputRecord& record, EventTouch::EventCode code) {
  if (diverted(record)) return;
  Dispatching dispatching;
  auto& touches = state().touches;
  auto found = touches.find(record.touchId);
  if (found == touches.end()) return;
  RefPtr<Touch> touch = found->second;
  // Gone before the listeners run, so a touch they start on the same id is new.
  touches.erase(found);
  touch->setTouchInfo(record.touchId, record.point);
  observe(record);
  send(code, touch.get());
}

void InputSystem::dispatchTouchEnded(int id, const Vec2& worldPoint) {
  finishTouch(touchRecord(InputRecord::Kind::TouchEnded, id, worldPoint),
              EventTouch::EventCode::ENDED);
}

void InputSystem::dispatchTouchCancelled(int id, const Vec2& worldPoint) {
  finishTouch(touchRecord(InputRecord::Kind::TouchCancelled, id, worldPoint),
              EventTouch::EventCode::CANCELLED);
}

// Makes no InputRecord, so scrolling is neither recorded nor diverted.
void InputSystem::dispatchScroll(float scrollY, const Vec2& worldPoint) {
  EventDispatcher* d = dispatcher();
  if (!d) return;
  EventMouse ev(EventMouse::MouseEventType::MOUSE_SCROLL);
  ev.setScrollData(0, scrollY);
  ev.setCursorPosition(worldPoint);
  d->dispatchEvent(&ev);
}

void InputSystem::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
  InputRecord record;
  record.kind = pressed ? InputRecord::Kind::KeyPressed : InputRecord::Kind::KeyReleased;
  record.key = key;
  if (diverted(record)) return;
  Dispatching dispatching;
  // Told before the dispatcher is looked up, so the key is recorded even when there is no
  // dispatcher to send it to.
  observe(record);
  EventDispatcher* d = dispatcher();
  if (!d) return;
  EventKeyboard ev(key, pressed);
  d->dispatchEvent(&ev);
}

// Two separate dispatches, so an observer gets a press record and a release record.
void InputSystem::dispatchKeyTap(EventKeyboard::KeyCode key) {
  dispatchKey(key, true);
  dispatchKey(key, false);
}

void InputSystem::cancelAllTouches() {
  // Ids and points are copied first: each cancel erases from the touch map and runs listeners that
  // may change it, which would break a loop over the map itself.
  std::vector<std::pair<int, Vec2>> down;
  for (auto& [id, t] : state().touches) down.emplace_back(id, t->getLocation());
  for (auto& [id, p] : down) dispatchTouchCancelled(id, p);
  // Fingers still on the glass lose their ids here, so their later motion and release are dropped
  // until they are pressed again.
  state().fingers.clear();
  state().mouseHeld = false;
}

std::size_t InputSystem::getActiveTouchCount() {
  return state().touches.size();
}

void InputSystem::setObserver(InputHook observer) {
  state().observer = std::move(observer);
}

void InputSystem::setDiversion(InputHook sink) {
  state().diversion = std::move(sink);
}

bool InputSystem::isDiverted() {
  return bool(state().diversion);
}

void InputSystem::replay(const InputRecord& input) {
  State& s = state();
  // The old value is put back at the end, so a replay started by a listener during another replay
  // does not bring the diversion back too early. Input that listeners send meanwhile passes the
  // diversion too, as it did when recorded.
  const bool outer = s.replaying;
  s.replaying = true;
  switch (input.kind) {
    case InputRecord::Kind::TouchBegan:
      dispatchTouchBegan(input.touchId, input.point);
      break;
    case InputRecord::Kind::TouchMoved:
      dispatchTouchMoved(input.touchId, input.point);
      break;
    case InputRecord::Kind::TouchEnded:
      dispatchTouchEnded(input.touchId, input.point);
      break;
    case InputRecord::Kind::TouchCancelled:
      dispatchTouchCancelled(input.touchId, input.point);
      break;
    case InputRecord::Kind::KeyPressed:
    case InputRecord::Kind::KeyReleased:
      dispatchKey(input.key, input.kind == InputRecord::Kind::KeyPressed);
      break;
  }
  s.replaying = outer;
}

void InputSystem::queueScriptPointer(const Vec2& worldPoint) {
  // Points are used in the order queued, so queue exactly one for each script mouse button or
  // motion event, in the order the events are pushed.
  state().scriptPoints.push_back(worldPoint);
}

// Leaves the dispatch depth alone, since Dispatching objects still on the stack will count it down
// themselves.
void InputSystem::reset() {
  state().observer = nullptr;
  state().diversion = nullptr;
  state().scriptPoints.clear();
  state().touches.clear();
  state().fingers.clear();
  state().mouseHeld = false;
}

}  // namespace cf

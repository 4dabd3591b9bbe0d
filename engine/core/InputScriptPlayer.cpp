/*
 * Turns script events that have come due into SDL events and queues them. A cursor walks the
 * time-sorted script, and each positioned event is converted from its design point by way of the
 * director's view, so the same script adapts to the current window size. The last pointer position
 * and button state are remembered between events, because relative motion, the drag state and
 * scrolls without a position depend on them. For mouse events the exact point also goes to
 * InputSystem, as the coordinates sent through SDL are rounded to whole numbers.
 */
#include "engine/core/InputScriptPlayer.h"

#include <SDL.h>

#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/InputSystem.h"

namespace cf {

namespace {

// Any id but SDL_MOUSE_TOUCHID: these fingers must not look synthetic.
constexpr SDL_TouchID kScriptTouchDevice = 77;

struct WindowPoint {
  Uint32 windowId = 0;
  int x = 0, y = 0;      // window units (what mouse events carry)
  float nx = 0, ny = 0;  // 0..1 across the frame (what finger events carry)
};

WindowPoint toWindow(Vec2 design) {
  Director* d = Director::getInstance();
  Vec2 px = d->convertToUI(design);
  WindowPoint wp;
  float unitsPerPixelX = 1, unitsPerPixelY = 1;
  Size frame = d->getWinSizeInPixels();
  if (GLView* view = d->getOpenGLView()) {
    frame = view->getFrameSize();
    if (SDL_Window* window = view->getSDLWindow()) {
      wp.windowId = SDL_GetWindowID(window);
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      // Window units and frame pixels differ on high-density displays: with a window 800 wide and
      // a frame of 1600 pixels the factor is 0.5, so pixel 400 becomes x = 200 and nx = 0.25.
      // Without a window, or with a zero size, the factor stays 1.
      if (ww > 0 && wh > 0 && frame.width > 0 && frame.height > 0) {
        unitsPerPixelX = float(ww) / frame.width;
        unitsPerPixelY = float(wh) / frame.height;
      }
    }
  }
  wp.x = int(std::lround(px.x * unitsPerPixelX));
  wp.y = int(std::lround(px.y * unitsPerPixelY));
  wp.nx = frame.width > 0 ? px.x / frame.width : 0;
  wp.ny = frame.height > 0 ? px.y / frame.height : 0;
  return wp;
}

using K = ScriptEvent::Kind;

void fillFinger(const ScriptEvent& e, SDL_Event& ev) {
  WindowPoint wp = toWindow(e.point);
  ev.type = e.kind == K::FingerDown   ? SDL_FINGERDOWN
            : e.kind == K::FingerMove ? SDL_FINGERMOTION
                                      : SDL_FINGERUP;
  ev.tfinger.touchId = kScriptTouchDevice;
  ev.tfinger.fingerId = e.finger;
  ev.tfinger.x = wp.nx;
  ev.tfinger.y = wp.ny;
  ev.tfinger.pressure = e.kind == K::FingerUp ? 0.0f : 1.0f;
  ev.tfinger.windowID = wp.windowId;
}

void fillScroll(Vec2 at, float scrollY, SDL_Event& ev) {
  WindowPoint wp = toWindow(at);
  ev.type = SDL_MOUSEWHEEL;
  ev.wheel.windowID = wp.windowId;
  ev.wheel.which = 0;
  // The whole-notch field loses small scrolls, since 0.4 rounds to 0; preciseY keeps the amount.
  ev.wheel.y = int(std::lround(scrollY));
  ev.wheel.preciseY = scrollY;
  ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  ev.wheel.mouseX = wp.x;
  ev.wheel.mouseY = wp.y;
}

void fillKey(const ScriptEvent& e, SDL_Event& ev) {
  bool down = e.kind == K::KeyDown;
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.repeat = 0;
  ev.key.keysym.sym = e.keyCode;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(e.keyCode);
  if (e.keyCode == SDLK_AC_BACK) ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  if (GLView* view = Director::getInstance()->getOpenGLView())
    if (view->getSDLWindow()) ev.key.windowID = SDL_GetWindowID(view->getSDLWindow());
}

}  // namespace

// The cursor moves on even when SDL refuses an event, so a failed event is not sent again. With
// 1500 events due and a batch of 1024, the first call returns true and the second sends the other
// 476 and returns false.
bool InputScriptPlayer::pushDueEvents(double frameStartTime, std::size_t maxEvents) {
  auto due = [&] {
    return next_ < script_.events.size() &&
           script_.events[next_].time <= frameStartTime + kTimeEpsilon;
  };
  for (std::size_t pushed = 0; pushed < maxEvents && due(); ++pushed) push(script_.events[next_++]);
  return due();
}

void InputScriptPlayer::push(const ScriptEvent& e) {
  SDL_Event ev;
  SDL_zero(ev);
  switch (e.kind) {
    case K::PointerDown:
    case K::PointerUp: {
      WindowPoint wp = toWindow(e.point);
      bool down = e.kind == K::PointerDown;
      ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button.windowID = wp.windowId;
      ev.button.which = InputSystem::kScriptPointerId;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      ev.button.clicks = 1;
      ev.button.x = wp.x;
      ev.button.y = wp.y;
      pointer_ = e.point;
      hasPointer_ = true;
      pointerDown_ = down;
      break;
    }
    case K::PointerMove: {
      WindowPoint wp = toWindow(e.point);
      // The old position is converted anew, so both ends use the current window size. The first
      // move has no earlier point and reports a relative motion of 0.
      WindowPoint from = hasPointer_ ? toWindow(pointer_) : wp;
      ev.type = SDL_MOUSEMOTION;
      ev.motion.windowID = wp.windowId;
      ev.motion.which = InputSystem::kScriptPointerId;
      ev.motion.state = pointerDown_ ? SDL_BUTTON_LMASK : 0;
      ev.motion.x = wp.x;
      ev.motion.y = wp.y;
      ev.motion.xrel = wp.x - from.x;
      ev.motion.yrel = wp.y - from.y;
      pointer_ = e.point;
      hasPointer_ = true;
      break;
    }
    case K::FingerDown:
    case K::FingerMove:
    case K::FingerUp:
      fillFinger(e, ev);
      break;
    case K::Scroll: {
      // Falls back from the event's own point to the last pointer position, then to the middle of
      // the window. Finger events do not change that pointer position.
      Vec2 at = e.hasPoint    ? e.point
                : hasPointer_ ? pointer_
                              : [] {
                                  Size s = Director::getInstance()->getWinSize();
                                  return Vec2(s.width * 0.5f, s.height * 0.5f);
                                }();
      fillScroll(at, e.scrollY, ev);
      break;
    }
    case K::KeyDown:
    case K::KeyUp:
      fillKey(e, ev);
      break;
    case K::Quit:
      ev.type = SDL_QUIT;
      break;
  }
  // SDL_PushEvent returns 1 when queued, 0 when an event filter dropped it and a negative number
  // on failure; a dropped event is neither logged nor given an exact point.
  const int pushed = SDL_PushEvent(&ev);
  // The exact point goes with a mouse event only once SDL holds the event.
  if (pushed == 1 && (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP ||
                      ev.type == SDL_MOUSEMOTION))
    InputSystem::queueScriptPointer(e.point);
  if (pushed < 0 && !reportedPushFailure_) {
    reportedPushFailure_ = true;
    logFormat("InputScript", "line %d: cannot queue event: %s (later failures not shown)", e.line,
              SDL_GetError());
  }
}

}  // namespace cf

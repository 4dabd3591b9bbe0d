#pragma once
// Delivers an input script's events as SDL events (SDL_PushEvent), so that
// they travel the same road as real input: the application's event loop
// hands them to InputSystem. Points go from design points to window pixels
// through the director's view.

#include <cstddef>

#include "engine/core/InputScript.h"

namespace cf {

class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // Pushes the events not yet sent whose time is at most frameStartTime
  // (within 0.1 ms), at most `maxEvents` of them so that SDL's queue never
  // overflows. Returns whether more are due: poll the queue empty, then call
  // again, until it returns false; then the frame may run.
  bool pushDueEvents(double frameStartTime, std::size_t maxEvents);
  bool isFinished() const { return next_ >= script_.events.size(); }
  const InputScript& getScript() const { return script_; }

 private:
  void push(const ScriptEvent& e);

  InputScript script_;
  std::size_t next_ = 0;
  Vec2 pointer_;  // last pointer position, design points
  bool hasPointer_ = false;
  bool pointerDown_ = false;
  bool reportedPushFailure_ = false;  // one log line, not one per event
};

}  // namespace cf

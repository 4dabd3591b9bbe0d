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

  // Pushes every event not yet sent whose time is at most frameStartTime
  // (within 0.1 ms). Call before polling the frame's SDL events.
  void pushDueEvents(double frameStartTime);
  bool isFinished() const { return next_ >= script_.events.size(); }
  const InputScript& getScript() const { return script_; }

 private:
  void push(const ScriptEvent& e);

  InputScript script_;
  std::size_t next_ = 0;
  Vec2 pointer_;  // last pointer position, design points
  bool hasPointer_ = false;
  bool pointerDown_ = false;
};

}  // namespace cf

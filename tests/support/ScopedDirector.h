#pragma once
// The director's running scene, timers, actions and listeners for one scope:
// the director is reset when the scope ends, so a test that stops at a
// failed assertion with a scene on stage cannot leave it running (with its
// listeners and scheduled callbacks) into the tests after it.

#include "engine/core/Director.h"

namespace cf::test {

class ScopedDirector {
 public:
  ScopedDirector() = default;
  ~ScopedDirector() { Director::getInstance()->reset(); }
  ScopedDirector(const ScopedDirector&) = delete;
  ScopedDirector& operator=(const ScopedDirector&) = delete;
};

}  // namespace cf::test

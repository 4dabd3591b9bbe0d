#pragma once
// The director's content scale factor (pixels a point) for one scope: a
// test of a dense screen that stops at a failed assertion cannot leave the
// tests after it drawing and loading at its scale.

#include "engine/core/Director.h"

namespace cf::test {

class ScopedContentScale {
 public:
  explicit ScopedContentScale(float scale)
      : previous_(Director::getInstance()->getContentScaleFactor()) {
    Director::getInstance()->setContentScaleFactor(scale);
  }
  ~ScopedContentScale() { Director::getInstance()->setContentScaleFactor(previous_); }
  ScopedContentScale(const ScopedContentScale&) = delete;
  ScopedContentScale& operator=(const ScopedContentScale&) = delete;

 private:
  float previous_;
};

}  // namespace cf::test

#pragma once
// A global setting given a value for one scope (sound on or off, the level
// the game engine thinks it is in, ...): the previous value is put back
// however the scope ends, so a failed assertion cannot hand it on.

#include <utility>

namespace cf::test {

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& target, T value) : target_(target), previous_(target) {
    target_ = std::move(value);
  }
  // Leaves the value as it is; only puts it back at the end.
  explicit ScopedValue(T& target) : target_(target), previous_(target) {}
  ~ScopedValue() { target_ = std::move(previous_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& target_;
  T previous_;
};

}  // namespace cf::test

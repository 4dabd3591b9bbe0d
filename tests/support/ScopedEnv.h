#pragma once
// An environment variable set (or unset) for one scope: SDL's driver choices,
// HOME and XDG_DATA_HOME for the save folder, whatever a child process
// inherits. The previous value, or its absence, comes back however the scope
// ends, so a failed assertion cannot hand the variable on to later tests.

#include <optional>
#include <string>

namespace cf::test {

class ScopedEnv {
 public:
  // `value` null: the variable is unset for the scope.
  ScopedEnv(std::string name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace cf::test

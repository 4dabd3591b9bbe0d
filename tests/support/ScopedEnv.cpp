/*
 * Saves the variable's old value, changes it, and restores it through the same helper, where
 * nullopt means unset.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>
#include <utility>

namespace cf::test {

namespace {

void put(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
  // Copied into a string before put(), since setenv may invalidate the pointer getenv returned.
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  put(name_, value ? std::optional<std::string>(value) : std::nullopt);
}

ScopedEnv::~ScopedEnv() {
  put(name_, previous_);
}

}  // namespace cf::test

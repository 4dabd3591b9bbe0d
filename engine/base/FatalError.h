#pragma once
// For broken invariants that would otherwise corrupt memory without a trace:
// one line on standard error naming what broke, then the program stops. Kept
// in every build, whatever NDEBUG says.

#include <string_view>

namespace cf {

[[noreturn]] void fatalError(std::string_view message);

}  // namespace cf

/*
 * Writes one line to standard error, flushes it because abort need not, then aborts.
 */
#include "engine/base/FatalError.h"

#include <cstdio>
#include <cstdlib>

namespace cf {

void fatalError(std::string_view message) {
  std::fprintf(stderr, "cairnfall: fatal: %.*s\n", static_cast<int>(message.size()),
               message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace cf

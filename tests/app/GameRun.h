#pragma once
// Runs the built game as a separate process, the way a person or a script
// does, and keeps what it wrote and its exit status.

#include <string>

#include "tests/support/ProgramRun.h"

namespace cf::test {

using GameRun = ProgramRun;

// `args` follow the program name as a shell would split them; `redirect`
// chooses the streams kept ("2>&1" for both, "2>&1 >/dev/null" for errors).
inline GameRun runGame(const std::string& args, const std::string& redirect = "2>&1") {
  return runCommand(std::string(CF_TEST_BINARY_DIR) + "/app/cairnfall " + args + " " + redirect);
}

}  // namespace cf::test

/*
 * Reads a popen pipe to its end, then decodes the shell's exit status.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace cf::test {

ProgramRun runCommand(const std::string& command) {
  ProgramRun run;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return run;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) run.output.append(buf, n);
  // A wait status, not an exit code: on Linux exit 3 arrives as 768.
  const int raw = ::pclose(p);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace cf::test

#pragma once
// Runs the built game as a separate process, the way a person or a script
// does, and keeps what it wrote and its exit status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace cf::test {

struct GameRun {
  int status = -1;     // exit status; -1 when it did not exit normally
  std::string output;  // what `redirect` lets through
};

// `args` follow the program name as a shell would split them; `redirect`
// chooses the streams kept ("2>&1" for both, "2>&1 >/dev/null" for errors).
inline GameRun runGame(const std::string& args, const std::string& redirect = "2>&1") {
  const std::string cmd =
      std::string(CF_TEST_BINARY_DIR) + "/app/cairnfall " + args + " " + redirect;
  GameRun run;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return run;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) run.output += buf;
  int raw = ::pclose(p);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace cf::test

#pragma once
// A program run through the shell as a person or a script would run it, with
// what it printed and its exit status kept for the test.

#include <string>

namespace cf::test {

struct ProgramRun {
  int status = -1;     // exit status; -1 when it did not exit normally
  std::string output;  // every byte the command's redirections let through
};

// `command` is a shell command line: "2>&1" at its end keeps both streams.
ProgramRun runCommand(const std::string& command);

}  // namespace cf::test

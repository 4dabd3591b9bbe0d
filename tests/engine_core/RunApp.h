#pragma once
// An application run in the test process from a command line, as main()
// would run it.

#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace cf::test {

// `args` follow the program name.
inline int runApp(Application& app, std::vector<std::string> args) {
  args.insert(args.begin(), "cairnfall");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app.run(int(argv.size()), argv.data());
}

}  // namespace cf::test

#pragma once
// The program's options, parsed without touching SDL so that the rules can
// be tested on their own.

#include <cstdint>
#include <string>
#include <vector>

namespace cf {

struct ScreenshotRequest {
  double time = 0;   // seconds of game time
  std::string path;  // ends in ".png"
};

struct CommandLineOptions {
  bool help = false;
  bool version = false;
  int windowWidth = 0, windowHeight = 0;  // pixels; 0 = the default size
  bool fullscreen = false;
  bool headless = false;
  long frames = -1;  // -1 = no limit given
  std::string script;
  std::vector<ScreenshotRequest> screenshots;  // in command-line order
  std::string saveDir;
  std::string resources;
  std::string scene;
  bool hasSeed = false;
  uint64_t seed = 0;
  int level = 0;  // --level N: the level number to start with, 1-60; 0 = none
  int watch = 0;  // --watch N: the level whose kept run to replay, 1-60; 0 = none
};

constexpr int kCommandLineMaxLevel = 60;

// Parses argv[1..]. Values follow their flag as the next argument or after
// '=' ("--frames 60", "--frames=60"). Returns an empty string on success,
// otherwise one line naming the offending argument.
std::string parseCommandLine(int argc, const char* const* argv, CommandLineOptions& out);

// The --help text.
std::string commandLineUsage(const std::string& program);

}  // namespace cf

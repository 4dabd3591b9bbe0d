#include "engine/core/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace cf {

namespace {

constexpr int kMaxWindowSide = 16384;

template <class T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool parseWindowSize(std::string_view text, int& w, int& h) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  return w > 0 && h > 0 && w <= kMaxWindowSide && h <= kMaxWindowSide;
}

bool endsWithPng(std::string_view path) {
  if (path.size() <= 4) return false;
  std::string_view ext = path.substr(path.size() - 4);
  return ext == ".png" || ext == ".PNG";
}

bool parseScreenshot(std::string_view text, ScreenshotRequest& out) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  double t = 0;
  if (!parseNumber(text.substr(0, colon), t) || !std::isfinite(t) || t < 0) return false;
  std::string_view path = text.substr(colon + 1);
  if (!endsWithPng(path)) return false;
  out.time = t;
  out.path = std::string(path);
  return true;
}

}  // namespace

std::string parseCommandLine(int argc, const char* const* argv, CommandLineOptions& out) {
  out = CommandLineOptions();
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg, inlineValue;
    bool hasInline = false;
    if (arg.rfind("--", 0) == 0) {
      size_t eq = arg.find('=');
      if (eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
        hasInline = true;
      }
    }
    auto flag = [&](bool& target) -> std::string {
      if (hasInline) return "option " + std::string(name) + " takes no value";
      target = true;
      return {};
    };
    std::string_view value;
    auto needValue = [&]() -> bool {
      if (hasInline) {
        value = inlineValue;
        return true;
      }
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };
    auto missing = [&]() { return "option " + std::string(name) + " needs a value"; };
    auto bad = [&](const char* what) {
      return "bad value '" + std::string(value) + "' for " + std::string(name) + " (expected " +
             what + ")";
    };
    std::string err;

    if (name == "--help" || name == "-h") {
      err = flag(out.help);
    } else if (name == "--version") {
      err = flag(out.version);
    } else if (name == "--fullscreen") {
      err = flag(out.fullscreen);
    } else if (name == "--headless") {
      err = flag(out.headless);
    } else if (name == "--window") {
      if (!needValue()) return missing();
      if (!parseWindowSize(value, out.windowWidth, out.windowHeight))
        return bad("WIDTHxHEIGHT in pixels, e.g. 1136x640");
    } else if (name == "--frames") {
      if (!needValue()) return missing();
      if (!parseNumber(value, out.frames) || out.frames < 1)
        return bad("a whole number of frames, at least 1");
    } else if (name == "--script") {
      if (!needValue()) return missing();
      if (value.empty()) return bad("a file");
      out.script = std::string(value);
    } else if (name == "--screenshot") {
      if (!needValue()) return missing();
      ScreenshotRequest shot;
      if (!parseScreenshot(value, shot)) return bad("SECONDS:FILE.png, e.g. 4.5:menu.png");
      out.screenshots.push_back(shot);
    } else if (name == "--save-dir") {
      if (!needValue()) return missing();
      if (value.empty()) return bad("a folder");
      out.saveDir = std::string(value);
    } else if (name == "--resources") {
      if (!needValue()) return missing();
      if (value.empty()) return bad("a folder");
      out.resources = std::string(value);
    } else if (name == "--scene") {
      if (!needValue()) return missing();
      if (value.empty()) return bad("a file");
      out.scene = std::string(value);
    } else if (name == "--level") {
      if (!needValue()) return missing();
      if (!parseNumber(value, out.level) || out.level < 1 || out.level > kCommandLineMaxLevel)
        return bad("a level number from 1 to 60");
    } else if (name == "--seed") {
      if (!needValue()) return missing();
      if (!parseNumber(value, out.seed)) return bad("a whole number");
      out.hasSeed = true;
    } else if (arg.rfind("-", 0) == 0) {
      return "unknown option " + std::string(name);
    } else {
      return "unexpected argument '" + std::string(arg) + "'";
    }
    if (!err.empty()) return err;
  }
  if (out.level > 0 && !out.scene.empty()) return "options --level and --scene exclude each other";
  return {};
}

std::string commandLineUsage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --help                 show this text and exit\n"
         "  --version              show the version and exit\n"
         "  --window WxH           window (or headless frame) size in pixels\n"
         "  --fullscreen           fill the screen\n"
         "  --headless             no window: draw offscreen with fixed 1/60 s frames\n"
         "  --frames N             stop after N frames\n"
         "  --script FILE          play the input script FILE\n"
         "  --screenshot T:FILE    save FILE (.png) after the frame that reaches T seconds;\n"
         "                         may be repeated\n"
         "  --save-dir DIR         keep the save files in DIR\n"
         "  --resources DIR        read the game content from DIR\n"
         "  --scene FILE           start with the scene document FILE\n"
         "  --level N              start level N (1-60); headless runs end with the\n"
         "                         level's result line\n"
         "  --seed N               seed the random numbers with N\n";
}

}  // namespace cf

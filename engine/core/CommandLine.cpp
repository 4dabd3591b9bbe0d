/*
 * Turns the program's arguments into a CommandLineOptions and builds the matching help text. Both
 * jobs work from one table, kFlags: parseCommandLine looks an argument up there, finds its value
 * and hands it to the row's apply function, while commandLineUsage walks the same rows in order.
 * The small parsers above the table check a value's form and range. The first problem ends the
 * parse with a message; rules that join several options are checked once the arguments have all
 * been read.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/base/InputExcerpt.h"
#include "engine/core/RunLimits.h"

namespace cf {

namespace {

// Succeeds only when the whole text is one number that fits T. from_chars takes no leading space
// or plus sign and stops at the first character it cannot use, so "60x" yields 60 but is refused
// because ptr falls short of end. An unsigned T refuses a minus sign as well.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool parseWindowSize(std::string_view text, int& w, int& h) {
  // For "1136x640" x is 4, which leaves "1136" and "640". A second x stays in the height part, so
  // "1x2x3" is refused there.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  return w > 0 && h > 0 && w <= runlimits::kMaxWindowSide && h <= runlimits::kMaxWindowSide;
}

bool endsWithPng(std::string_view path) {
  // A bare ".png" has no file name before the extension and is refused; "a.png" is the shortest
  // kind that passes. Mixed case such as ".Png" does not match.
  if (path.size() <= 4) return false;
  std::string_view ext = path.substr(path.size() - 4);
  return ext == ".png" || ext == ".PNG";
}

bool parseScreenshot(std::string_view text, ScreenshotRequest& out) {
  // The first colon ends the time, so later colons stay in the path, as in "2:C:/menu.png".
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  double t = 0;
  // from_chars also reads "inf" and "nan" as doubles. A nan would slip through both range
  // comparisons, hence the isfinite test.
  if (!parseNumber(text.substr(0, colon), t) || !std::isfinite(t) || t < 0 ||
      t > runlimits::kMaxSeconds)
    return false;
  std::string_view path = text.substr(colon + 1);
  if (!endsWithPng(path)) return false;
  out.time = t;
  out.path = std::string(path);
  return true;
}

bool parseLevel(std::string_view text, int& out) {
  return parseNumber(text, out) && out >= 1 && out <= kCommandLineMaxLevel;
}

bool setText(std::string_view value, std::string& out) {
  if (value.empty()) return false;
  out = std::string(value);
  return true;
}

// One option. Switches take no value; the others take the next argument or
// the text after '='. `apply` returns false when the value is refused, and
// the error then names `expected`.
struct FlagRule {
  std::string_view name;
  std::string_view alias;     // a short form, or empty
  std::string_view metavar;   // empty for switches
  std::string_view help;      // the --help line(s) after the flag
  std::string_view expected;  // what a refused value should have been
  // A plain function pointer: the lambdas in the table capture nothing and reach the options only
  // through `out`.
  bool (*apply)(std::string_view value, CommandLineOptions& out);
  bool repeatable = false;  // may be given more than once
};

const FlagRule kFlags[] = {
    {"--help", "-h", "", "show this text and exit", "",
     [](std::string_view, CommandLineOptions& o) { return o.help = true; }},
    {"--version", "", "", "show the version and exit", "",
     [](std::string_view, CommandLineOptions& o) { return o.version = true; }},
    {"--window", "", "WxH", "window (or headless frame) size in pixels, at most 8192 a side",
     "WIDTHxHEIGHT in pixels, each from 1 to 8192, e.g. 1136x640",
     [](std::string_view v, CommandLineOptions& o) {
       return parseWindowSize(v, o.windowWidth, o.windowHeight);
     }},
    {"--fullscreen", "", "", "fill the screen", "",
     [](std::string_view, CommandLineOptions& o) { return o.fullscreen = true; }},
    {"--headless", "", "", "no window: draw offscreen with fixed 1/60 s frames", "",
     [](std::string_view, CommandLineOptions& o) { return o.headless = true; }},
    {"--frames", "", "N", "stop after N frames (at most 5184000: 24 hours)",
     "a whole number of frames from 1 to 5184000",
     [](std::string_view v, CommandLineOptions& o) {
       return parseNumber(v, o.frames) && o.frames >= 1 && o.frames <= runlimits::kMaxFrames;
     }},
    {"--script", "", "FILE", "play the input script FILE", "a file",
     [](std::string_view v, CommandLineOptions& o) { return setText(v, o.script); }},
    {"--screenshot", "", "T:FILE",
     "save FILE (.png) after the frame that reaches T seconds;\n"
     "                         may be repeated",
     "SECONDS:FILE.png with SECONDS from 0 to 86400, e.g. 4.5:menu.png",
     [](std::string_view v, CommandLineOptions& o) {
       ScreenshotRequest shot;
       if (!parseScreenshot(v, shot)) return false;
       o.screenshots.push_back(shot);
       return true;
     },
     true},
    {"--save-dir", "", "DIR", "keep the save files in DIR", "a folder",
     [](std::string_view v, CommandLineOptions& o) { return setText(v, o.saveDir); }},
    {"--resources", "", "DIR", "read the game content from DIR", "a folder",
     [](std::string_view v, CommandLineOptions& o) { return setText(v, o.resources); }},
    {"--scene", "", "FILE", "start with the scene document FILE", "a file",
     [](std::string_view v, CommandLineOptions& o) { return setText(v, o.scene); }},
    {"--level", "", "N",
     "start level N (1-60); headless runs without\n"
     "                         --frames end with the level's result line",
     "a level number from 1 to 60",
     [](std::string_view v, CommandLineOptions& o) { return parseLevel(v, o.level); }},
    {"--watch", "", "N",
     "replay the best run kept of level N (1-60); headless\n"
     "                         runs without --frames end with its result line",
     "a level number from 1 to 60",
     [](std::string_view v, CommandLineOptions& o) { return parseLevel(v, o.watch); }},
    {"--seed", "", "N", "seed the random numbers with N", "a whole number",
     [](std::string_view v, CommandLineOptions& o) { return o.hasSeed = parseNumber(v, o.seed); }},
};

// The table's texts spell these limits out as literals. Changing a limit in runlimits stops the
// build here until the matching texts and these lines are changed too. 5184000 frames is 86400
// seconds at 60 frames a second.
static_assert(runlimits::kMaxSeconds == 86400.0, "the --screenshot message names the limit");
static_assert(runlimits::kMaxFrames == 5184000, "the --frames message names the limit");
static_assert(runlimits::kMaxWindowSide == 8192, "the --window message names the limit");

const FlagRule* findFlag(std::string_view name) {
  // Rows without a short form have an empty alias. Without the emptiness test an empty argument
  // would match the first such row, --version, instead of being reported as unexpected.
  for (const FlagRule& rule : kFlags)
    if (name == rule.name || (!rule.alias.empty() && name == rule.alias)) return &rule;
  return nullptr;
}

}  // namespace

// The appliers write straight into `out`, some of them before the range check, so after an error
// it holds a partial result. Read it only when the returned string is empty.
std::string parseCommandLine(int argc, const char* const* argv, CommandLineOptions& out) {
  out = CommandLineOptions();
  std::vector<const FlagRule*> given;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg, value;
    bool hasInline = false;
    // Only long options are split at '='. The first '=' counts, so "--script=a=b" gives the value
    // "a=b", while "-h=x" is looked up whole and is unknown.
    if (arg.rfind("--", 0) == 0) {
      size_t eq = arg.find('=');
      if (eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        hasInline = true;
      }
    }
    const FlagRule* rule = findFlag(name);
    if (!rule) {
      if (arg.rfind("-", 0) == 0) return "unknown option " + inputExcerpt(name);
      return "unexpected argument '" + inputExcerpt(arg) + "'";
    }
    const std::string shown(rule->name);
    // Which of two values was meant cannot be told: neither is taken.
    if (!rule->repeatable && std::find(given.begin(), given.end(), rule) != given.end())
      return "option " + shown + " given more than once";
    // A rule's address in kFlags identifies the option, so "-h" followed by "--help" counts as
    // given twice.
    given.push_back(rule);
    if (rule->metavar.empty()) {
      // hasInline is kept apart from `value` because "--help=" has an empty value but is still
      // refused.
      if (hasInline) return "option " + shown + " takes no value";
    } else if (!hasInline) {
      if (i + 1 >= argc) return "option " + shown + " needs a value";
      // The next argument is taken as it stands, even if it starts with a dash: "--script
      // --headless" names a file called "--headless". The extra ++i keeps the loop from reading it
      // again as an option.
      value = argv[++i];
    }
    if (!rule->apply(value, out))
      return "bad value '" + inputExcerpt(value) + "' for " + shown + " (expected " +
             std::string(rule->expected) + ")";
  }
  // Zero means not given, since parseLevel accepts nothing below 1. These checks wait until after
  // the loop so that the order of the options does not matter.
  if (out.level > 0 && !out.scene.empty()) return "options --level and --scene exclude each other";
  if (out.watch > 0 && (out.level > 0 || !out.scene.empty()))
    return "option --watch excludes --level and --scene";
  return {};
}

std::string commandLineUsage(const std::string& program) {
  std::string text = "usage: " + program + " [options]\n";
  for (const FlagRule& rule : kFlags) {
    std::string left = "  " + std::string(rule.name);
    if (!rule.metavar.empty()) left += " " + std::string(rule.metavar);
    // Help texts start at column 25, which the continuation lines in kFlags are indented to match.
    // "  --window WxH" has 14 characters and gets 11 spaces; a left part of 25 or more would still
    // get one.
    left.resize(std::max<size_t>(left.size() + 1, 25), ' ');
    text += left + std::string(rule.help) + "\n";
  }
  return text;
}

}  // namespace cf

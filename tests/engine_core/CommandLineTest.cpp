/*
 * Feeds argument lists to the command line parser and compares the filled options, or the returned
 * error text, with what is expected. An empty string from the parser means success, so the good
 * cases compare with "" and the bad ones search the text for a phrase. The last test covers the
 * choice of resource folder, with a lambda standing in for the file system so that no real folder
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/ResourceRoot.h"

namespace cf {
namespace {

// Puts a program name in slot 0, where argv has it, so the cases list just their own arguments.
// The vector is taken by value, which leaves the caller's list unchanged by the insertion.
std::string parse(std::vector<const char*> args, CommandLineOptions& out) {
  args.insert(args.begin(), "cairnfall");
  return parseCommandLine(int(args.size()), args.data(), out);
}

TEST(CommandLine, GoodArguments) {
  CommandLineOptions o;
  // Mixes the two spellings of a value, "--frames=120" and "--frames 120", and repeats
  // --screenshot, which collects into a list instead of being refused as a duplicate.
  ASSERT_EQ(parse({"--window", "800x600", "--headless", "--frames=120", "--script", "a.txt",
                   "--screenshot", "4.5:menu.png", "--screenshot=0:first.PNG", "--save-dir",
                   "/tmp/s", "--resources", "res", "--scene", "Publish/1.lhplist", "--seed",
                   "18446744073709551615", "--fullscreen"},
                  o),
            "");
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.script, "a.txt");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].time, 4.5);
  EXPECT_EQ(o.screenshots[0].path, "menu.png");
  EXPECT_EQ(o.screenshots[1].time, 0.0);
  EXPECT_EQ(o.saveDir, "/tmp/s");
  EXPECT_EQ(o.resources, "res");
  EXPECT_EQ(o.scene, "Publish/1.lhplist");
  EXPECT_TRUE(o.hasSeed);
  // This is 2^64 - 1, so the seed has to be read as an unsigned 64-bit number; a signed type or a
  // double could not hold it exactly.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_FALSE(o.help);

  // Reusing the filled options shows that a parse starts from defaults: frames goes from 120 back
  // to -1, its value when not given, and hasSeed from true to false.
  ASSERT_EQ(parse({}, o), "");
  EXPECT_EQ(o.frames, -1);
  EXPECT_FALSE(o.hasSeed);
  ASSERT_EQ(parse({"--help"}, o), "");
  EXPECT_TRUE(o.help);
  ASSERT_EQ(parse({"--version"}, o), "");
  EXPECT_TRUE(o.version);
  ASSERT_EQ(parse({"--screenshot", "2:c:/shots/x.png"}, o), "");
  EXPECT_EQ(o.screenshots.at(0).path, "c:/shots/x.png");  // only the first colon splits
}

TEST(CommandLine, BadArgumentsNameTheProblem) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  // The last literal is split in two because a hex escape takes every hex digit that follows:
  // "\x9b31m" in one piece would read as the single escape \x9b31.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "bad value '0' for --frames"},
      {{"--frames", "12a"}, "bad value '12a'"},
      {{"--frames", "-3"}, "bad value '-3'"},
      {{"--window", "800"}, "--window"},
      {{"--window", "0x600"}, "--window"},
      {{"--window", "800x600x2"}, "--window"},
      {{"--window", "99999x600"}, "--window"},
      {{"--window", "16384x16384"}, "each from 1 to 8192"},
      {{"--window", "8193x600"}, "--window"},
      {{"--frames", "2147483647"}, "from 1 to 5184000"},
      {{"--level", "1", "--level", "2"}, "option --level given more than once"},
      {{"--headless", "--headless"}, "option --headless given more than once"},
      {{"--save-dir=a", "--save-dir", "b"}, "option --save-dir given more than once"},
      {{"--screenshot", "4.5"}, "--screenshot"},
      {{"--screenshot", "-1:a.png"}, "--screenshot"},
      {{"--screenshot", "x:a.png"}, "--screenshot"},
      {{"--screenshot", "1:a.jpg"}, "--screenshot"},
      {{"--screenshot", "1:.png"}, "--screenshot"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "99999999999999999999"}, "--seed"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--script="}, "--script"},
      {{"--screenshot", "1e308:a.png"}, "bad value '1e308:a.png' for --screenshot"},
      {{"--screenshot", "86400.5:a.png"}, "--screenshot"},
      {{"--frames", "1\x1b[2J\n"}, "bad value '1\\x1b[2J\\n' for --frames"},
      {{"--\x9b"
        "31m"},
       "unknown option --\\x9b31m"},
  };
  for (const Case& c : cases) {
    CommandLineOptions o;
    std::string err = parse(c.args, o);
    EXPECT_NE(err.find(c.mentions), std::string::npos)
        << "args[0]=" << c.args[0] << " gave '" << err << "'";
    // Holds even for the case whose value contains a newline, since control bytes come back
    // escaped as visible text.
    EXPECT_EQ(err.find('\n'), std::string::npos) << "one line: " << err;
  }
  CommandLineOptions o;
  std::string longValue(100000, '7');
  std::string err = parse({"--frames", longValue.c_str()}, o);
  EXPECT_LT(err.size(), 200u) << "the value is cut: " << err.substr(0, 200);
  EXPECT_EQ(parse({"--screenshot", "86400:a.png"}, o), "") << "one day is the latest";
  EXPECT_EQ(parse({"--frames", "5184000", "--window", "8192x8192"}, o), "") << "the limits";
}

TEST(CommandLine, UsageListsEveryOption) {
  std::string usage = commandLineUsage("cairnfall");
  // The list is written by hand, so a new option is covered only once its flag is added here.
  for (const char* flag :
       {"--help", "--version", "--window", "--fullscreen", "--headless", "--frames", "--script",
        "--screenshot", "--save-dir", "--resources", "--scene", "--seed"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(ResourceRoot, ResolutionOrder) {
  struct Case {
    const char* what;
    std::string flag;
    std::vector<std::string> existing;
    std::string expected;
  };
  const std::string base = "/opt/cf/bin/";
  const Case cases[] = {
      {"flag wins even when missing", "mine", {"/opt/cf/bin/../share/cairnfall"}, "mine"},
      {"installed share folder",
       "",
       {"/opt/cf/bin/../share/cairnfall", "/opt/cf/bin/resources"},
       "/opt/cf/bin/../share/cairnfall"},
      {"resources beside the binary",
       "",
       {"/opt/cf/bin/resources", "/opt/cf/bin/../resources"},
       "/opt/cf/bin/resources"},
      {"build tree", "", {"/opt/cf/bin/../resources"}, "/opt/cf/bin/../resources"},
      {"nothing found names the build tree", "", {}, "/opt/cf/bin/../resources"},
  };
  for (const Case& c : cases) {
    // Compares text exactly, so a candidate must keep its "..": a resolver that normalised paths
    // would match nothing here.
    auto exists = [&](const std::string& p) {
      for (const auto& e : c.existing)
        if (e == p) return true;
      return false;
    };
    EXPECT_EQ(resolveResourceRoot(c.flag, base, exists), c.expected) << c.what;
  }
  // A base without a trailing slash gets one, while "/opt/cf/bin/" above is not given a second.
  EXPECT_EQ(resolveResourceRoot("", "/x", [](const std::string&) { return false; }),
            "/x/../resources");
}

}  // namespace
}  // namespace cf

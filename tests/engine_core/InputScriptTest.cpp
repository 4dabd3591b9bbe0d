/*
 * Checks how a text script of timed input becomes a list of events, and how bad scripts are
 * refused. Most tests parse a string directly; the last one goes through the loader, which must
 * also reject paths that are unsuitable to read. A refusal returns false, leaves the event list
 * empty and gives a message starting with the file name, plus the line number when one line is to
 * blame. Expected messages are compared as prefixes, so their endings may change freely.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/InputScript.h"

namespace cf {
namespace {

using K = ScriptEvent::Kind;

TEST(InputScript, ParsesEveryCommand) {
  // The layout varies on purpose: comments, a blank line, leading spaces, a tab, a CRLF ending and
  // a last line without a newline must not matter.
  const char* text =
      "# a comment\n"
      "\n"
      "0.5 down 10 20\n"
      "  0.6\tmove 11.5 -3   # trailing comment\n"
      "0.7 up 12 20\r\n"
      "1 tap 100 200\n"
      "1.05 finger 2 down 5 6\n"
      "1.2 finger 2 move 7 8\n"
      "1.3 finger 2 up 7 8\n"
      "2 scroll -1\n"
      "2 scroll 3 40 50\n"
      "3 key down Escape\n"
      "3 key up back\n"
      "3.5 key down q\n"
      "4 quit";
  InputScript s;
  std::string err;
  ASSERT_TRUE(parseInputScript(text, "t.txt", s, &err)) << err;
  struct Want {
    double time;
    K kind;
  };
  // Thirteen commands give fourteen events, because a tap is a press and a release 0.1 s later.
  // The tap at 1 therefore releases at 1.1, after the finger event at 1.05, so the list is ordered
  // by time and not by script line.
  const Want want[] = {{0.5, K::PointerDown}, {0.6, K::PointerMove}, {0.7, K::PointerUp},
                       {1.0, K::PointerDown}, {1.05, K::FingerDown}, {1.1, K::PointerUp},
                       {1.2, K::FingerMove},  {1.3, K::FingerUp},    {2, K::Scroll},
                       {2, K::Scroll},        {3, K::KeyDown},       {3, K::KeyUp},
                       {3.5, K::KeyDown},     {4, K::Quit}};
  ASSERT_EQ(s.events.size(), std::size(want));
  for (size_t i = 0; i < s.events.size(); ++i) {
    EXPECT_NEAR(s.events[i].time, want[i].time, 1e-12) << i;
    EXPECT_EQ(s.events[i].kind, want[i].kind) << i;
  }
  EXPECT_EQ(s.events[1].point, Vec2(11.5f, -3));
  EXPECT_EQ(s.events[1].line, 4);
  EXPECT_EQ(s.events[5].point, Vec2(100, 200));  // the tap's release
  EXPECT_EQ(s.events[4].finger, 2);
  EXPECT_FALSE(s.events[8].hasPoint);
  EXPECT_EQ(s.events[8].scrollY, -1.0f);
  EXPECT_EQ(s.events[9].point, Vec2(40, 50));
  EXPECT_EQ(s.events[10].keyCode, SDLK_ESCAPE);
  EXPECT_EQ(s.events[11].keyCode, SDLK_AC_BACK);
  EXPECT_EQ(s.events[12].keyCode, SDLK_q);
  EXPECT_EQ(s.endTime(), 4.0);
}

TEST(InputScript, AByteOrderMarkIsSkippedOnlyAtTheStart) {
  InputScript s;
  std::string err;
  // The literal is split after the mark because the "0" of "0.5" is a hex digit and would
  // otherwise be read as part of the \xBF escape.
  ASSERT_TRUE(
      parseInputScript("\xEF\xBB\xBF"
                       "0.5 down 10 20\n",
                       "bom.txt", s, &err))
      << err;
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].time, 0.5);
  EXPECT_FALSE(
      parseInputScript("0.5 down 10 20\n\xEF\xBB\xBF"
                       "1 up 10 20\n",
                       "bom.txt", s, &err))
      << "one in the middle is no mark";
}

TEST(InputScript, ErrorsNameFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"x down 1 2", "s.txt:1: expected a time in seconds, found 'x'"},
      {"1 down 1 2\n0.5 up 1 2", "s.txt:2: time goes backwards"},
      {"-1 down 1 2", "s.txt:1: expected a time"},
      {"1", "s.txt:1: missing command"},
      {"# c\n1 jump", "s.txt:2: unknown command 'jump'"},
      {"1 down 1", "s.txt:1: down needs X Y"},
      {"1 move 1 2 3", "s.txt:1: move needs X Y"},
      {"1 up a 2", "s.txt:1: bad point 'a 2'"},
      {"1 finger 100 down 1 2", "s.txt:1: bad finger id '100'"},
      {"1 finger 1 press 1 2", "s.txt:1: finger action must be down, move or up"},
      {"1 scroll 1 2", "s.txt:1: scroll needs DY [X Y]"},
      {"1 scroll up", "s.txt:1: bad scroll amount 'up'"},
      {"1 key press a", "s.txt:1: key action must be down or up"},
      {"1 key down hyper", "s.txt:1: unknown key 'hyper'"},
      {"1 quit now", "s.txt:1: quit takes nothing"},
      {"1 down nan 2", "s.txt:1: bad point"},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(parseInputScript(c.text, "s.txt", s, &err)) << c.text;
    EXPECT_EQ(err.rfind(c.expected, 0), 0u) << c.text << " gave '" << err << "'";
    // In the "time goes backwards" case the first line is valid, so this also shows that events
    // read before the error are dropped.
    EXPECT_TRUE(s.events.empty());
  }
}

TEST(InputScript, HostileInputIsRefusedInOneShortLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  // One word of 1 MiB; the message may quote 80 bytes of it, followed by an ellipsis, which is the
  // three UTF-8 bytes in the expected text.
  const std::string huge(1024 * 1024, 'w');
  const Case cases[] = {
      {"time past one day", "1e18 down 1 2", "s.txt:1: time '1e18' is past the latest"},
      {"time just past one day", "86400.5 quit", "s.txt:1: time '86400.5' is past"},
      {"a 1 MB word is cut", "1 " + huge,
       "s.txt:1: unknown command '" + std::string(80, 'w') + "\xe2\x80\xa6'"},
      {"terminal control bytes are escaped", "1 \x1b[2J", "s.txt:1: unknown command '\\x1b[2J'"},
      {"too many events",
       [] {
         std::string t;
         for (int i = 0; i <= 50000; ++i) t += "0 tap 1 2\n";
         return t;
       }(),
       "s.txt:50001: more than 100000 events"},
      {"more than 4 MiB", std::string(4 * 1024 * 1024 + 1, '\n'), "s.txt: script too large"},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(parseInputScript(c.text, "s.txt", s, &err)) << c.what;
    EXPECT_EQ(err.rfind(c.expected, 0), 0u) << c.what << " gave '" << err.substr(0, 200) << "'";
    EXPECT_LT(err.size(), 200u) << c.what;
    EXPECT_TRUE(s.events.empty()) << c.what;
  }
  InputScript s;
  // The upper limit is inclusive, and a caller that wants no message may pass a null error
  // pointer.
  EXPECT_TRUE(parseInputScript("86400 quit", "s.txt", s, nullptr)) << "one day is allowed";
}

TEST(InputScript, OnlyRegularFilesOfBoundedSizeAreRead) {
  const std::string big = std::string(CF_TEST_BINARY_DIR) + "/big-script.txt";
  {
    // The inner block closes the stream, so the whole file is on disk before it is loaded. It is
    // one byte over 4 MiB and a single comment, so nothing but its size can be refused.
    std::ofstream out(big, std::ios::binary);
    out << std::string(4 * 1024 * 1024 + 1, '#');
  }
  struct Case {
    std::string path;
    const char* reason;
  };
  // /dev/zero never reaches an end, so it has to be turned down by its type, not by reading until
  // a limit.
  const Case cases[] = {
      {"/nonexistent/script.txt", "cannot open (No such file or directory)"},
      {CF_TEST_BINARY_DIR, "a folder, not a regular file"},
      {"/dev/zero", "not a regular file"},
      {big, "file too large"},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(loadInputScript(c.path, s, &err)) << c.path;
    // The message starts with the path as it was given, then the reason.
    EXPECT_EQ(err.rfind(c.path + ": cannot read the script: " + c.reason, 0), 0u) << err;
  }
  // The checks above are EXPECT, not ASSERT, so a failure still gets here and the large file is
  // removed.
  std::remove(big.c_str());
}

}  // namespace
}  // namespace cf

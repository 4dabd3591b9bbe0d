#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/InputScript.h"

namespace cf {
namespace {

using K = ScriptEvent::Kind;

TEST(InputScript, ParsesEveryCommand) {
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
    EXPECT_TRUE(s.events.empty());
  }
}

TEST(InputScript, MissingFileIsOneLine) {
  InputScript s;
  std::string err;
  EXPECT_FALSE(loadInputScript("/nonexistent/script.txt", s, &err));
  EXPECT_EQ(err, "/nonexistent/script.txt: cannot open the script");
}

}  // namespace
}  // namespace cf

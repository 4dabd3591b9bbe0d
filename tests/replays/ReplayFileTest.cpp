// The text of a kept run: what is written reads back the same, to the last
// bit of every point, and anything the game did not write whole is refused
// with the line that shows it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ReplayFile.h"

namespace cf {
namespace {

using Kind = InputRecord::Kind;
using Key = EventKeyboard::KeyCode;

// Leaves the key field at its default; a touch is described by its id and point alone.
ReplayEvent touch(std::uint32_t frame, Kind kind, int id, float x, float y) {
  ReplayEvent e;
  e.frame = frame;
  e.input.kind = kind;
  e.input.touchId = id;
  e.input.point = Vec2(x, y);
  return e;
}

// Leaves touchId and point at their defaults. The text of a key event holds only frame, word and
// code, as in "240 press 0", so a value set in those fields would have no place to be written.
ReplayEvent key(std::uint32_t frame, Kind kind, Key code) {
  ReplayEvent e;
  e.frame = frame;
  e.input.kind = kind;
  e.input.key = code;
  return e;
}

ReplayRun sampleRun() {
  ReplayRun run;
  run.level = 34;
  // The first half begins with a zero digit. The reader refuses an identity of too few digits,
  // such as "build 0123", so the writer has to keep leading zeros.
  run.identity = {0x0123456789abcdefull, 0xfedcba9876543210ull};
  run.outcome = {36750, 2, 2, 45};
  // Points as a window gives them: fractions no decimal text of six digits
  // holds, a denormal, the largest float short of the bound.
  run.events = {touch(0, Kind::TouchBegan, 0, 615.0f, 110.0f),
                touch(12, Kind::TouchMoved, 0, 0.1f + 1e-7f, 1135.99987f),
                touch(12, Kind::TouchMoved, 0, -3.5e-41f, 99999.992f),
                touch(13, Kind::TouchEnded, 0, 2.0f / 3.0f, 320.00003f),
                touch(200, Kind::TouchBegan, 7, 10, 20),
                touch(201, Kind::TouchCancelled, 7, 10, 20),
                key(240, Kind::KeyPressed, Key::KEY_SPACE),
                key(250, Kind::KeyReleased, Key::KEY_Z)};
  return run;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const ReplayRun run = sampleRun();
  ReplayRun back;
  std::string error;
  // The reader's message is streamed into the failure, so a broken round trip shows which line was
  // refused.
  ASSERT_TRUE(replay::parseRun(replay::formatRun(run), back, &error)) << error;
  EXPECT_EQ(back, run);
  // Float comparison takes 0.0 and -0.0 as equal, so the sign of x is compared separately. The
  // sample's -3.5e-41f is the point at stake: if it were flushed to zero, its sign would be easy
  // to lose.
  for (std::size_t i = 0; i < run.events.size(); ++i) {
    SCOPED_TRACE(i);  // bit for bit: a point a float apart drops a shape elsewhere
    EXPECT_EQ(std::signbit(back.events[i].input.point.x),
              std::signbit(run.events[i].input.point.x));
  }
  // The shortest run that can be kept: no events, but still one star, since an outcome without a
  // star is refused. It is read into the same `back`, so the eight events of the sample must be
  // gone afterwards.
  ReplayRun empty;
  empty.level = 1;
  empty.outcome = {0, 1, 1, 0};
  ASSERT_TRUE(replay::parseRun(replay::formatRun(empty), back, &error)) << error;
  EXPECT_EQ(back, empty);
}

// The sample's text with its line `line` (1-based) replaced by `with`.
std::string withLine(int line, const std::string& with) {
  const std::string text = replay::formatRun(sampleRun());
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  // The tail starts at the old line feed, so `with` is given without one and the lines after it
  // keep their numbers.
  return text.substr(0, start) + with + text.substr(end);
}

TEST(ReplayFile, DamagedTextIsRefusedAtItsLine) {
  const std::string whole = replay::formatRun(sampleRun());
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"empty", "", "line 0: not a replay of this game"},
      {"another version", withLine(1, "cairnfall replay 2"), "line 1: not a replay of this game"},
      {"level out of range", withLine(2, "level 61"),
       "line 2: a level number from 1 to 60 was expected"},
      {"short identity", withLine(3, "build 0123"), "line 3: a build identity was expected"},
      {"identity not hex", withLine(4, "content 0123456789abcdeg"),
       "line 4: a content identity was expected"},
      {"more stars than offered", withLine(5, "outcome 100 3 2 40"),
       "line 5: the outcome of a won level was expected"},
      {"no star: not a win", withLine(5, "outcome 100 0 2 40"),
       "line 5: the outcome of a won level was expected"},
      {"a sign before a number", withLine(5, "outcome +100 1 2 40"),
       "line 5: the outcome of a won level was expected"},
      {"too many events", withLine(6, "events 40001"),
       "line 6: a count of events up to 40000 was expected"},
      {"fewer events than counted", withLine(6, "events 9"), "line 15: not an event"},
      {"more events than counted", withLine(6, "events 7"), "line 14: \"end\" was expected"},
      {"frames going back", withLine(9, "11 move 0 1 1"), "line 9: the frames go back"},
      {"frame past ten minutes", withLine(14, "36001 release 61"),
       "line 14: a frame from 0 to 36000 was expected"},
      {"unknown event", withLine(7, "0 tap 0 615 110"), "line 7: not an event"},
      {"touch id past the fingers", withLine(11, "200 down 100 10 20"),
       "line 11: a touch needs its id and a point"},
      {"no point", withLine(11, "200 down 7 10"), "line 11: a touch needs its id and a point"},
      {"not a number", withLine(11, "200 down 7 nan 20"),
       "line 11: a touch needs its id and a point"},
      {"beyond any window", withLine(11, "200 down 7 10 1e6"),
       "line 11: a touch needs its id and a point"},
      {"two spaces", withLine(11, "200 down 7  10 20"),
       "line 11: a touch needs its id and a point"},
      {"no key", withLine(13, "240 press 0"), "line 13: a key event needs a key code"},
      {"key past the last", withLine(13, "240 press 73"), "line 13: a key event needs a key code"},
      {"cut short", whole.substr(0, whole.size() / 2),
       "line 7: the file ends before its last event"},
      {"no end", whole.substr(0, whole.size() - 4), "line 14: \"end\" was expected"},
      {"last line feed missing", whole.substr(0, whole.size() - 1),
       "line 14: \"end\" was expected"},
      {"text after the end", whole + "x\n", "line 15: text after \"end\""},
      {"past the byte bound", whole + std::string(replay::kMaxFileBytes, '\n'),
       "line 0: longer than 2097152"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReplayRun out;
    std::string error;
    EXPECT_FALSE(replay::parseRun(c.text, out, &error));
    // The whole message is compared, so a change of wording or of the order of the reader's checks
    // shows up here.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace cf

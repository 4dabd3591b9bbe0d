/*
 * Turns a run into lines of text and back, with the reader accepting only the layout the writer
 * produces. Both directions share the header and the table of event words, so a change to either
 * changes the format for both. The reader takes the fixed lines in order, then as many events as
 * announced, then the end mark, and stops at the first failure with the number of the last line it
 * took. Its words are views into the caller's text, which must outlive the parse.
 */
#include "game/ReplayFile.h"

#include <array>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace cf::replay {

namespace {

constexpr std::string_view kHeader = "cairnfall replay 1";
// Highest key code parseEvent accepts; an event with a key beyond it could be written but not read
// back.
constexpr int kLastKey = int(EventKeyboard::KeyCode::KEY_Z);

using Kind = InputRecord::Kind;
constexpr std::array<std::pair<Kind, std::string_view>, 6> kKindWords = {{
    {Kind::TouchBegan, "down"},
    {Kind::TouchMoved, "move"},
    {Kind::TouchEnded, "up"},
    {Kind::TouchCancelled, "cancel"},
    {Kind::KeyPressed, "press"},
    {Kind::KeyReleased, "release"},
}};

std::string_view wordOf(Kind kind) {
  for (const auto& [k, word] : kKindWords)
    if (k == kind) return word;
  return "?";
}

std::optional<Kind> kindOf(std::string_view word) {
  for (const auto& [k, w] : kKindWords)
    if (w == word) return k;
  return std::nullopt;
}

// The shortest text that reads back as the same float.
std::string pointText(float v) {
  // Nine significant digits are enough to tell any two floats apart, and %g drops trailing zeros,
  // so 615.5 stays "615.5".
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(v));
  return text;
}

// The words of one line, split at single spaces: the game writes no others.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // The <= lets a trailing space yield an empty last word: "end " gives two words, not one.
  // Doubled spaces give empty words too, so the callers' word counts or readWhole refuse such
  // lines.
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    words.push_back(line.substr(start, end - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return words;
}

template <class T>
bool readWhole(std::string_view word, T& out, int base = 10) {
  // The number must fill the word: "12x" stops at the x and fails, as do a value too large for T
  // and a minus sign before an unsigned type.
  if (word.empty() || word.front() == '+') return false;
  const char* end = word.data() + word.size();
  std::from_chars_result r{};
  if constexpr (std::is_floating_point_v<T>)
    r = std::from_chars(word.data(), end, out);
  else
    r = std::from_chars(word.data(), end, out, base);
  return r.ec == std::errc() && r.ptr == end;
}

// Reads the lines in turn; each failure names its line.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t nl = text_.find('\n', pos_);
    if (nl == std::string_view::npos) return false;  // every line ends in a line feed
    line = text_.substr(pos_, nl - pos_);
    pos_ = nl + 1;
    // Counted only once a line is taken, so when the text runs out an error names the last line
    // that was there.
    ++number_;
    return true;
  }
  bool atEnd() const { return pos_ == text_.size(); }
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// Fills `e` from one line's words, or sets `why` and returns false. `previousFrame` is the frame
// of the event before; an equal frame is fine, since several inputs can fall in one frame.
bool parseEvent(const std::vector<std::string_view>& w, std::uint32_t previousFrame, ReplayEvent& e,
                std::string& why) {
  // The size is checked first because a line may hold a single word.
  const std::optional<Kind> kind = w.size() >= 2 ? kindOf(w[1]) : std::nullopt;
  if (!kind) return why = "not an event", false;
  if (!readWhole(w[0], e.frame) || e.frame > kMaxFrames)
    return why = "a frame from 0 to " + std::to_string(kMaxFrames) + " was expected", false;
  if (e.frame < previousFrame) return why = "the frames go back", false;
  e.input = InputRecord();
  e.input.kind = *kind;
  if (e.input.isTouch()) {
    float x = 0, y = 0;
    // from_chars also reads "inf" and "nan" as floats, hence the finite checks; a NaN would slip
    // past the coordinate bound, as comparisons with it are false.
    if (w.size() != 5 || !readWhole(w[2], e.input.touchId) || e.input.touchId < 0 ||
        e.input.touchId > kMaxTouchId || !readWhole(w[3], x) || !readWhole(w[4], y) ||
        !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate ||
        std::fabs(y) > kMaxCoordinate)
      return why = "a touch needs its id and a point", false;
    e.input.point = Vec2(x, y);
    return true;
  }
  int key = 0;
  if (w.size() != 3 || !readWhole(w[2], key) || key <= 0 || key > kLastKey)
    return why = "a key event needs a key code", false;
  e.input.key = EventKeyboard::KeyCode(key);
  return true;
}

}  // namespace

std::string formatRun(const ReplayRun& run) {
  char line[96];
  std::string text(kHeader);
  text += "\nlevel " + std::to_string(run.level) + "\n";
  // Padded with zeros because parseRun insists on 16 digits: 0xf3a is written as 0000000000000f3a.
  // The two lines take 48 characters, well within the buffer.
  std::snprintf(line, sizeof line, "build %016" PRIx64 "\ncontent %016" PRIx64 "\n",
                run.identity.build, run.identity.content);
  text += line;
  const ReplayOutcome& o = run.outcome;
  text += "outcome " + std::to_string(o.score) + " " + std::to_string(o.stars) + " " +
          std::to_string(o.maxStars) + " " + std::to_string(o.timeLeft) + "\n";
  // The count goes ahead of the events, so the reader can check it against its limit before making
  // room for them.
  text += "events " + std::to_string(run.events.size()) + "\n";
  for (const ReplayEvent& e : run.events) {
    text += std::to_string(e.frame) + " " + std::string(wordOf(e.input.kind)) + " ";
    if (e.input.isTouch())
      text += std::to_string(e.input.touchId) + " " + pointText(e.input.point.x) + " " +
              pointText(e.input.point.y) + "\n";
    else
      text += std::to_string(int(e.input.key)) + "\n";
  }
  return text + "end\n";
}

bool parseRun(std::string_view text, ReplayRun& out, std::string* error) {
  Reader reader(text);
  std::string why;
  auto fail = [&](const std::string& what) {
    if (error) *error = "line " + std::to_string(reader.number()) + ": " + what;
    return false;
  };
  if (text.size() > kMaxFileBytes) return fail("longer than " + std::to_string(kMaxFileBytes));
  std::string_view line;
  // The fixed lines: each its keyword and a number of whole values.
  auto item = [&](std::string_view key, std::size_t values) -> std::vector<std::string_view> {
    // An empty result stands for every failure: no line left, a wrong keyword or a wrong number of
    // values. Success always holds at least the keyword, so callers test empty() before they
    // index.
    if (!reader.next(line)) return {};
    std::vector<std::string_view> w = wordsOf(line);
    if (w.size() != values + 1 || w[0] != key) return {};
    return w;
  };
  if (!reader.next(line) || line != kHeader) return fail("not a replay of this game");
  out = ReplayRun();
  auto w = item("level", 1);
  if (w.empty() || !readWhole(w[1], out.level) || out.level < 1 || out.level > 60)
    return fail("a level number from 1 to 60 was expected");
  w = item("build", 1);
  if (w.empty() || w[1].size() != 16 || !readWhole(w[1], out.identity.build, 16))
    return fail("a build identity was expected");
  w = item("content", 1);
  if (w.empty() || w[1].size() != 16 || !readWhole(w[1], out.identity.content, 16))
    return fail("a content identity was expected");
  w = item("outcome", 4);
  ReplayOutcome& o = out.outcome;
  // Only won levels are kept, so at least one star is required, and no more than the level offers.
  if (w.empty() || !readWhole(w[1], o.score) || !readWhole(w[2], o.stars) ||
      !readWhole(w[3], o.maxStars) || !readWhole(w[4], o.timeLeft) || o.score < 0 || o.stars < 1 ||
      o.stars > o.maxStars || o.timeLeft < 0)
    return fail("the outcome of a won level was expected");
  std::size_t count = 0;
  w = item("events", 1);
  // The bound has to hold before reserve below, or a false count in the text could ask for a huge
  // block of memory.
  if (w.empty() || !readWhole(w[1], count) || count > kMaxEvents)
    return fail("a count of events up to " + std::to_string(kMaxEvents) + " was expected");
  out.events.reserve(count);
  std::uint32_t frame = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!reader.next(line)) return fail("the file ends before its last event");
    ReplayEvent e;
    if (!parseEvent(wordsOf(line), frame, e, why)) return fail(why);
    // Carries the frame to the next round, which is what keeps the frames from going back.
    frame = e.frame;
    out.events.push_back(e);
  }
  if (!reader.next(line) || line != "end") return fail("\"end\" was expected");
  // Even a blank line after the end mark is refused.
  if (!reader.atEnd()) return fail("text after \"end\"");
  return true;
}

}  // namespace cf::replay

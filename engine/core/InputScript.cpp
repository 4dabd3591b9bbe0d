/*
 * Turns script text into a time-sorted list of events, one line at a time. Each line is cut into
 * words, its time is checked against the line before, and its keyword picks a row of a table that
 * names the accepted word counts and the parser to run. Errors travel as strings, where an empty
 * one means success, and the first error ends the parse with the caller's event list left empty.
 * Events gather in a local vector and reach the caller only after the final sort.
 */
#include "engine/core/InputScript.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "engine/base/InputExcerpt.h"
#include "engine/core/RunLimits.h"
#include "engine/data/FileIO.h"

namespace cf {

namespace {

using Words = std::vector<std::string_view>;
using K = ScriptEvent::Kind;

// The words are views into the caller's text, so that text must outlive them. A '#' starts a
// comment only at the start of a word: "5 6 # x" gives two words, but "5 6#x" gives "5" and "6#x".
// Counting '\r' as a blank lets files with CRLF line ends parse.
Words splitWords(std::string_view line) {
  Words words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number: from_chars stops at the x of "1.5x", so the end pointer is
// compared too. It also accepts "inf" and "nan", which the finite check turns away.
bool parseDouble(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

std::string quoted(std::string_view word) {
  return "'" + inputExcerpt(word) + "'";
}

// What one command's words make. `events` receives the line's events (the
// first is filled in already with its time and line); a non-empty return is
// the error of the line.
using CommandParser = std::string (*)(const Words& w, std::vector<ScriptEvent>& events);

std::string readPoint(const Words& w, size_t at, ScriptEvent& e) {
  double x = 0, y = 0;
  if (!parseDouble(w[at], x) || !parseDouble(w[at + 1], y))
    return "bad point '" + inputExcerpt(w[at]) + " " + inputExcerpt(w[at + 1]) + "'";
  e.point = Vec2(float(x), float(y));
  e.hasPoint = true;
  return {};
}

// The action word of finger and key lines.
struct Action {
  std::string_view word;
  K kind;
};

std::string readAction(std::string_view word, std::initializer_list<Action> actions,
                       const char* expected, ScriptEvent& e) {
  for (const Action& a : actions)
    if (word == a.word) {
      e.kind = a.kind;
      return {};
    }
  return std::string(expected) + ", found " + quoted(word);
}

template <K kind>
std::string pointerCommand(const Words& w, std::vector<ScriptEvent>& events) {
  events.back().kind = kind;
  return readPoint(w, 2, events.back());
}

std::string tapCommand(const Words& w, std::vector<ScriptEvent>& events) {
  std::string error = pointerCommand<K::PointerDown>(w, events);
  if (!error.empty()) return error;
  // The release is a copy, since push_back may move the vector's storage and leave a reference to
  // its last element dangling. A tap at 2.0 s becomes a press at 2.0 and a release at 2.1, both
  // with the same line number.
  ScriptEvent release = events.back();
  release.kind = K::PointerUp;
  release.time += kScriptTapSeconds;
  events.push_back(release);
  return {};
}

std::string fingerCommand(const Words& w, std::vector<ScriptEvent>& events) {
  ScriptEvent& e = events.back();
  if (!parseInt(w[2], e.finger) || e.finger < 0 || e.finger > 99)
    return "bad finger id " + quoted(w[2]) + " (0..99)";
  std::string error =
      readAction(w[3], {{"down", K::FingerDown}, {"move", K::FingerMove}, {"up", K::FingerUp}},
                 "finger action must be down, move or up", e);
  return error.empty() ? readPoint(w, 4, e) : error;
}

std::string scrollCommand(const Words& w, std::vector<ScriptEvent>& events) {
  ScriptEvent& e = events.back();
  double dy = 0;
  if (!parseDouble(w[2], dy)) return "bad scroll amount " + quoted(w[2]);
  e.scrollY = float(dy);
  e.kind = K::Scroll;
  return w.size() == 5 ? readPoint(w, 3, e) : std::string();
}

std::string keyCommand(const Words& w, std::vector<ScriptEvent>& events) {
  ScriptEvent& e = events.back();
  std::string error = readAction(w[2], {{"down", K::KeyDown}, {"up", K::KeyUp}},
                                 "key action must be down or up", e);
  if (!error.empty()) return error;
  // Lower-casing first makes "Space" and "SPACE" match the lower-case names of scriptKeyCode; the
  // error still quotes the word as written.
  e.keyName = std::string(w[3]);
  std::transform(e.keyName.begin(), e.keyName.end(), e.keyName.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  e.keyCode = scriptKeyCode(e.keyName);
  return e.keyCode == 0 ? "unknown key " + quoted(w[3]) : std::string();
}

std::string quitCommand(const Words&, std::vector<ScriptEvent>& events) {
  events.back().kind = K::Quit;
  return {};
}

// One command of the format (see InputScript.h): its keyword, the word
// counts it accepts (time and keyword included) and what it makes.
struct CommandRule {
  std::string_view keyword;
  std::initializer_list<size_t> wordCounts;
  const char* usage;  // the error when the count is wrong
  CommandParser parse;
};

// Counts include the time and the keyword, so "0.5 finger 1 down 10 20" has six words. The parsers
// index their words without bounds checks, so a new row must list only counts its parser can read.
const CommandRule kCommands[] = {
    {"down", {4}, "down needs X Y", pointerCommand<K::PointerDown>},
    {"move", {4}, "move needs X Y", pointerCommand<K::PointerMove>},
    {"up", {4}, "up needs X Y", pointerCommand<K::PointerUp>},
    {"tap", {4}, "tap needs X Y", tapCommand},
    {"finger", {6}, "finger needs ID down|move|up X Y", fingerCommand},
    {"scroll", {3, 5}, "scroll needs DY [X Y]", scrollCommand},
    {"key", {4}, "key needs down|up NAME", keyCommand},
    {"quit", {2}, "quit takes nothing after it", quitCommand},
};

// The events of one non-blank line, appended to `events`; a non-empty
// return is the line's error.
std::string parseLine(const Words& w, int lineNo, double& lastTime,
                      std::vector<ScriptEvent>& events) {
  ScriptEvent e;
  e.line = lineNo;
  if (!parseDouble(w[0], e.time) || e.time < 0)
    return "expected a time in seconds, found " + quoted(w[0]);
  if (e.time > runlimits::kMaxSeconds)
    return "time " + quoted(w[0]) + " is past the latest a script may name (" +
           std::to_string(long(runlimits::kMaxSeconds)) + " s)";
  // Equal times pass, so several events can share one moment. lastTime holds the time written on
  // the line, not a tap's release, so a line at 2.05 may follow a tap at 2.0.
  if (e.time < lastTime) return "time goes backwards";
  lastTime = e.time;
  if (w.size() < 2) return "missing command after the time";
  for (const CommandRule& rule : kCommands) {
    if (w[1] != rule.keyword) continue;
    if (std::find(rule.wordCounts.begin(), rule.wordCounts.end(), w.size()) ==
        rule.wordCounts.end())
      return rule.usage;
    // On an error the vector goes back to this size, which drops the half-filled event pushed for
    // the line.
    const size_t before = events.size();
    events.push_back(e);
    std::string error = rule.parse(w, events);
    if (!error.empty()) events.resize(before);
    return error;
  }
  return "unknown command " + quoted(w[1]);
}

}  // namespace

int scriptKeyCode(std::string_view name) {
  struct Named {
    std::string_view name;
    int code;
  };
  static constexpr Named kNames[] = {
      {"escape", SDLK_ESCAPE}, {"back", SDLK_AC_BACK}, {"space", SDLK_SPACE},
      {"enter", SDLK_RETURN},  {"tab", SDLK_TAB},      {"backspace", SDLK_BACKSPACE},
      {"left", SDLK_LEFT},     {"right", SDLK_RIGHT},  {"up", SDLK_UP},
      {"down", SDLK_DOWN},
  };
  for (const Named& n : kNames)
    if (n.name == name) return n.code;
  // SDL's letter and digit key codes run in sequence, so "c" gives SDLK_a + 2. Upper-case letters
  // find no match and give 0.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return SDLK_a + (name[0] - 'a');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return SDLK_0 + (name[0] - '0');
  return 0;
}

bool parseInputScript(std::string_view text, const std::string& name, InputScript& out,
                      std::string* error) {
  out.events.clear();
  // Some editors start a UTF-8 file with a byte-order mark.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<ScriptEvent> events;
  double lastTime = 0;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    if (error)
      *error = inputExcerpt(name, kExcerptPathChars) + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  if (text.size() > runlimits::kMaxScriptBytes) {
    if (error)
      *error = name + ": script too large (" + std::to_string(text.size()) + " bytes, limit " +
               std::to_string(runlimits::kMaxScriptBytes) + ")";
    return false;
  }
  for (size_t pos = 0; pos <= text.size();) {
    // When the last line has no newline, min() makes the end of the text close it; pos then passes
    // text.size() and the loop stops.
    size_t nl = std::min(text.find('\n', pos), text.size());
    Words w = splitWords(text.substr(pos, nl - pos));
    pos = nl + 1;
    ++lineNo;
    if (w.empty()) continue;
    std::string lineError = parseLine(w, lineNo, lastTime, events);
    if (!lineError.empty()) return fail(lineError);
    // Checked after each line rather than at the end, so the vector passes the limit by two events
    // at most, when a tap follows event 100,000.
    if (events.size() > runlimits::kMaxScriptEvents)
      return fail("more than " + std::to_string(runlimits::kMaxScriptEvents) + " events");
  }
  // Tap releases may land after later lines.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  out.events = std::move(events);
  return true;
}

bool loadInputScript(const std::string& path, InputScript& out, std::string* error) {
  // Cleared before the read as well, so a file that cannot be read does not leave an earlier
  // script's events in out.
  out.events.clear();
  std::string text, reason;
  if (!fileio::readWholeFile(path, text, runlimits::kMaxScriptBytes, &reason)) {
    // The reason starts with the path itself.
    if (reason.rfind(path + ": ", 0) == 0) reason.erase(0, path.size() + 2);
    if (error) *error = path + ": cannot read the script: " + reason;
    return false;
  }
  return parseInputScript(text, path, out, error);
}

}  // namespace cf

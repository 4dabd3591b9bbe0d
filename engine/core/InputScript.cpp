#include "engine/core/InputScript.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace cf {

namespace {

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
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
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return SDLK_a + (name[0] - 'a');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return SDLK_0 + (name[0] - '0');
  return 0;
}

bool parseInputScript(std::string_view text, const std::string& name, InputScript& out,
                      std::string* error) {
  out.events.clear();
  std::vector<ScriptEvent> events;
  double lastTime = 0;
  int lineNo = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& what) {
    if (error) *error = name + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    auto w = splitWords(line);
    if (w.empty()) continue;

    ScriptEvent e;
    e.line = lineNo;
    if (!parseDouble(w[0], e.time) || e.time < 0)
      return fail("expected a time in seconds, found '" + std::string(w[0]) + "'");
    if (e.time < lastTime) return fail("time goes backwards");
    lastTime = e.time;
    if (w.size() < 2) return fail("missing command after the time");
    std::string_view cmd = w[1];

    auto readPoint = [&](size_t at) -> bool {
      double x = 0, y = 0;
      if (!parseDouble(w[at], x) || !parseDouble(w[at + 1], y)) return false;
      e.point = Vec2(float(x), float(y));
      e.hasPoint = true;
      return true;
    };
    auto pointer = [&](ScriptEvent::Kind kind) -> bool {
      if (w.size() != 4) return fail(std::string(cmd) + " needs X Y");
      if (!readPoint(2))
        return fail("bad point '" + std::string(w[2]) + " " + std::string(w[3]) + "'");
      e.kind = kind;
      events.push_back(e);
      return true;
    };

    if (cmd == "down") {
      if (!pointer(ScriptEvent::Kind::PointerDown)) return false;
    } else if (cmd == "move") {
      if (!pointer(ScriptEvent::Kind::PointerMove)) return false;
    } else if (cmd == "up") {
      if (!pointer(ScriptEvent::Kind::PointerUp)) return false;
    } else if (cmd == "tap") {
      if (!pointer(ScriptEvent::Kind::PointerDown)) return false;
      ScriptEvent release = events.back();
      release.kind = ScriptEvent::Kind::PointerUp;
      release.time = e.time + kScriptTapSeconds;
      events.push_back(release);
    } else if (cmd == "finger") {
      if (w.size() != 6) return fail("finger needs ID down|move|up X Y");
      if (!parseInt(w[2], e.finger) || e.finger < 0 || e.finger > 99)
        return fail("bad finger id '" + std::string(w[2]) + "' (0..99)");
      if (w[3] == "down")
        e.kind = ScriptEvent::Kind::FingerDown;
      else if (w[3] == "move")
        e.kind = ScriptEvent::Kind::FingerMove;
      else if (w[3] == "up")
        e.kind = ScriptEvent::Kind::FingerUp;
      else
        return fail("finger action must be down, move or up, found '" + std::string(w[3]) + "'");
      if (!readPoint(4))
        return fail("bad point '" + std::string(w[4]) + " " + std::string(w[5]) + "'");
      events.push_back(e);
    } else if (cmd == "scroll") {
      if (w.size() != 3 && w.size() != 5) return fail("scroll needs DY [X Y]");
      double dy = 0;
      if (!parseDouble(w[2], dy)) return fail("bad scroll amount '" + std::string(w[2]) + "'");
      e.scrollY = float(dy);
      if (w.size() == 5 && !readPoint(3))
        return fail("bad point '" + std::string(w[3]) + " " + std::string(w[4]) + "'");
      e.kind = ScriptEvent::Kind::Scroll;
      events.push_back(e);
    } else if (cmd == "key") {
      if (w.size() != 4) return fail("key needs down|up NAME");
      if (w[2] == "down")
        e.kind = ScriptEvent::Kind::KeyDown;
      else if (w[2] == "up")
        e.kind = ScriptEvent::Kind::KeyUp;
      else
        return fail("key action must be down or up, found '" + std::string(w[2]) + "'");
      e.keyName = std::string(w[3]);
      std::transform(e.keyName.begin(), e.keyName.end(), e.keyName.begin(),
                     [](unsigned char c) { return char(std::tolower(c)); });
      e.keyCode = scriptKeyCode(e.keyName);
      if (e.keyCode == 0) return fail("unknown key '" + std::string(w[3]) + "'");
      events.push_back(e);
    } else if (cmd == "quit") {
      if (w.size() != 2) return fail("quit takes nothing after it");
      e.kind = ScriptEvent::Kind::Quit;
      events.push_back(e);
    } else {
      return fail("unknown command '" + std::string(cmd) + "'");
    }
  }
  // Tap releases may land after later lines.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  out.events = std::move(events);
  return true;
}

bool loadInputScript(const std::string& path, InputScript& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open the script";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseInputScript(text.str(), path, out, error);
}

}  // namespace cf

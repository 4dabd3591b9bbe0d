/*
 * Converts points, sizes and rects to and from brace notation. The readers run a Cursor through
 * the text token by token and chain the steps with &&, so the first mismatch stops them and gives
 * the zero value, never a half-filled one. The writers build the rect form from the point and size
 * forms.
 */
#include "engine/data/TextGeometry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/ShortDecimal.h"

namespace cf {

namespace {

// A cursor over the text; every step fails softly so that any malformed
// input simply ends in "not parsed".
struct Cursor {
  const char* p;
  const char* end;

  void skipSpaces() {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  }
  bool expect(char c) {
    skipSpaces();
    if (p < end && *p == c) {
      ++p;
      return true;
    }
    return false;
  }
  // The sign is taken here and applied after readDecimal, which starts behind it: "-1.5" reads 1.5
  // and stores -1.5. On failure out keeps its value.
  bool number(float& out) {
    skipSpaces();
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) negative = (*q++ == '-');
    // A decimal must follow: no "inf", "nan", hexadecimal or second sign.
    float v = 0;
    const char* next = nullptr;
    if (!readDecimal(q, end, v, next)) return false;
    out = negative ? -v : v;
    p = next;
    return true;
  }
  bool pair(float& a, float& b) {
    return expect('{') && number(a) && expect(',') && number(b) && expect('}');
  }
  // Trailing blanks are fine, but "{1,2}x" is refused as a whole.
  bool atEnd() {
    skipSpaces();
    return p == end;
  }
};

// std::to_chars ignores the locale, so the decimal point is never a comma, which would clash with
// the separator; 0.5 gives "0.5".
std::string shortest(float v) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

}  // namespace

Vec2 PointFromString(std::string_view text) {
  Cursor c{text.data(), text.data() + text.size()};
  float x = 0, y = 0;
  if (!c.pair(x, y) || !c.atEnd()) return {};
  return {x, y};
}

Size SizeFromString(std::string_view text) {
  Cursor c{text.data(), text.data() + text.size()};
  float w = 0, h = 0;
  if (!c.pair(w, h) || !c.atEnd()) return {};
  return {w, h};
}

Rect RectFromString(std::string_view text) {
  Cursor c{text.data(), text.data() + text.size()};
  float x = 0, y = 0, w = 0, h = 0;
  if (!(c.expect('{') && c.pair(x, y) && c.expect(',') && c.pair(w, h) && c.expect('}')) ||
      !c.atEnd())
    return {};
  return {x, y, w, h};
}

std::string StringFromPoint(Vec2 p) {
  return "{" + shortest(p.x) + "," + shortest(p.y) + "}";
}

std::string StringFromSize(Size s) {
  return "{" + shortest(s.width) + "," + shortest(s.height) + "}";
}

std::string StringFromRect(const Rect& r) {
  return "{" + StringFromPoint(r.origin) + "," + StringFromSize(r.size) + "}";
}

}  // namespace cf

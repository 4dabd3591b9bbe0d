/*
 * Turns numbers, points, rectangles and colours into document text, and source text back into
 * values. The formatters build on one another down to formatNumber, and the number lists send each
 * item through parseNumber, so one rule for numbers holds throughout. A parser accepts the whole
 * text or returns nullopt, and no state is kept between calls.
 */
#include "tools/contentbuild/TextFormat.h"

#include <charconv>
#include <cmath>

namespace cf::content {

std::string formatNumber(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  // Without a precision argument to_chars gives the shortest round-trip form and ignores the
  // locale; 64 bytes are ample for it.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string formatPoint(double x, double y) {
  return "{" + formatNumber(x) + "," + formatNumber(y) + "}";
}

std::string formatRect(double x, double y, double w, double h) {
  return "{" + formatPoint(x, y) + "," + formatPoint(w, h) + "}";
}

std::string formatColor(const Rgba& c) {
  return formatRect(c.r, c.g, c.b, c.a);
}

std::optional<double> parseNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // A parse that stops early leaves res.ptr short of the end, so "12px" is refused. from_chars
  // also reads "inf" and "nan", which isfinite turns away.
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<long> parseInteger(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> parseBool(std::string_view s) {
  if (s == "true" || s == "yes" || s == "1") return true;
  if (s == "false" || s == "no" || s == "0") return false;
  return std::nullopt;
}

std::optional<std::vector<double>> parseNumberList(std::string_view s, size_t count) {
  std::string flat;
  // Braces and spaces are accepted so designers may paste editor texts.
  for (char c : s) {
    if (c == '{' || c == '}' || c == ' ') continue;
    flat += c;
  }
  std::vector<double> out;
  std::string_view rest = flat;
  while (true) {
    size_t comma = rest.find(',');
    // On the last item comma is npos and substr takes the rest. An empty item, as in "1,,2", fails
    // in parseNumber.
    auto v = parseNumber(rest.substr(0, comma));
    if (!v) return std::nullopt;
    out.push_back(*v);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

std::optional<std::vector<double>> parseSize(std::string_view s) {
  size_t x = s.find('x');
  if (x != std::string_view::npos) {
    auto w = parseNumber(s.substr(0, x));
    auto h = parseNumber(s.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::vector<double>{*w, *h};
  }
  return parseNumberList(s, 2);
}

std::optional<std::vector<double>> parseRect(std::string_view s) {
  return parseNumberList(s, 4);
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Rgba> parseColor(std::string_view s) {
  if (s.empty() || s.front() != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
  double ch[4] = {0, 0, 0, 1};
  // Each turn reads one digit pair: i = 0 takes s[1] and s[2] into ch[0]. Seven characters end
  // after i = 4, which leaves alpha at 1.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    // Byte/255 rounded to 4 places keeps the text short and still reads back
    // to the same 8-bit channel after the runtime's truncation (x*255).
    double v = (hi * 16 + lo) / 255.0;
    // Rounding up is what lets truncation recover the byte: 1/255 is stored as 0.004, and
    // 0.004*255 = 1.02 gives 1, where 0.0039 would give 0.
    v = std::ceil(v * 10000.0) / 10000.0;
    if (v > 1) v = 1;
    ch[i / 2] = v;
  }
  return Rgba{ch[0], ch[1], ch[2], ch[3]};
}

std::optional<std::vector<std::string>> parseNameList(std::string_view s) {
  std::vector<std::string> out;
  while (true) {
    size_t comma = s.find(',');
    std::string_view item = s.substr(0, comma);
    if (item.empty()) return std::nullopt;
    out.emplace_back(item);
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace cf::content

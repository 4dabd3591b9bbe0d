/*
 * Converts attribute text into typed document values and applies whole tables of key rules to a
 * source line. applyTypedKeys looks up each attribute, has convert check and translate its text,
 * stores the result under the document key, and fills in defaults at the end. convert reports bad
 * text only by returning nothing; applyTypedKeys turns that into a message with the help of
 * expectedText or the list of enum names.
 */
#include "tools/contentbuild/SourceValues.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

struct KindInfo {
  Kind kind;
  const char* expected;
};

// Rows are found by kind, so their order is free. A kind without a row gets the general wording in
// expectedText.
const KindInfo kKindInfo[] = {
    {Kind::String, "text"},
    {Kind::Number, "a number"},
    {Kind::Integer, "a whole number"},
    {Kind::Bool, "true or false"},
    {Kind::Point, "x,y"},
    {Kind::Size, "WxH"},
    {Kind::Scale, "s or sx,sy"},
    {Kind::Color, "#RRGGBB or #RRGGBBAA"},
    {Kind::Names, "name,name,..."},
    {Kind::Enum, "one of the listed names"},
};

}  // namespace

const char* expectedText(Kind k) {
  for (const auto& i : kKindInfo)
    if (i.kind == k) return i.expected;
  return "a value";
}

std::optional<Value> convert(Kind kind, const std::string& text,
                             const std::vector<EnumName>* names) {
  switch (kind) {
    case Kind::String:
      return Value(text);
    case Kind::Number: {
      auto v = parseNumber(text);
      if (!v) return std::nullopt;
      // Whole numbers are written as integers: shorter and exact.
      if (std::trunc(*v) == *v && std::fabs(*v) < 1e9) return Value(static_cast<int>(*v));
      return Value(*v);
    }
    case Kind::Integer: {
      auto v = parseInteger(text);
      // The parsed number can be wider than int, so the range is checked before the cast;
      // 3000000000 is refused, not wrapped.
      if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
      return Value(static_cast<int>(*v));
    }
    case Kind::Bool: {
      auto v = parseBool(text);
      if (!v) return std::nullopt;
      return Value(*v);
    }
    case Kind::Point: {
      auto v = parseNumberList(text, 2);
      if (!v) return std::nullopt;
      return Value(formatPoint((*v)[0], (*v)[1]));
    }
    case Kind::Size: {
      auto v = parseSize(text);
      if (!v) return std::nullopt;
      // A size is stored in the same text form as a point, so only the source notation differs.
      return Value(formatPoint((*v)[0], (*v)[1]));
    }
    case Kind::Scale: {
      // One number stands for both axes: 0.5 gives the same result as 0.5,0.5.
      if (auto s = parseNumber(text)) return Value(formatPoint(*s, *s));
      auto v = parseNumberList(text, 2);
      if (!v) return std::nullopt;
      return Value(formatPoint((*v)[0], (*v)[1]));
    }
    case Kind::Color: {
      auto c = parseColor(text);
      if (!c) return std::nullopt;
      return Value(formatColor(*c));
    }
    case Kind::Names: {
      auto v = parseNameList(text);
      if (!v) return std::nullopt;
      ValueVector out;
      for (auto& n : *v) out.emplace_back(n);
      return Value(std::move(out));
    }
    case Kind::Enum:
      // Names must match exactly, including case. Without a name list no text is accepted.
      if (names)
        for (const auto& n : *names)
          if (text == n.name) return Value(n.value);
      return std::nullopt;
  }
  return std::nullopt;
}

// Values already in out are replaced only by keys that the line sets, never by defaults. Errors do
// not stop the loop, so one call can report several bad attributes.
void applyTypedKeys(const SourceLine& line, const char* what, const TypedKeyRule* rules, size_t n,
                    ValueMap& out, SourceErrors& errors) {
  std::set<std::string> seen;
  for (const auto& a : line.attributes) {
    const TypedKeyRule* found = nullptr;
    for (size_t i = 0; i < n; ++i)
      if (a.key == rules[i].key) found = &rules[i];
    if (!found) {
      errors.error(line.line, std::string("'") + what + "' does not take '" + a.key + "'");
      continue;
    }
    // The key is noted before its value is converted, so a repeat is reported even if the first
    // value was bad. The first valid value stays.
    if (!seen.insert(a.key).second) {
      errors.error(line.line, "'" + a.key + "' given twice");
      continue;
    }
    auto v = convert(found->kind, a.value, found->names);
    if (!v) {
      std::string expected = expectedText(found->kind);
      // For an enum the message lists the accepted names, joined as in a|b|c, in place of the
      // general wording.
      if (found->names) {
        expected.clear();
        for (const auto& e : *found->names)
          expected += (expected.empty() ? "" : "|") + std::string(e.name);
      }
      errors.error(line.line, "'" + a.key + "' expects " + expected + ", got '" + a.value + "'");
      continue;
    }
    out[found->docKey] = *v;
  }
  // Defaults come last, so a key whose value was refused receives its default too. A null default
  // leaves the key absent, which lets the caller choose a value.
  for (size_t i = 0; i < n; ++i)
    if (!out.count(rules[i].docKey) && !rules[i].defaultValue.isNull())
      out[rules[i].docKey] = rules[i].defaultValue;
}

// An empty list gives an empty string, and the separator goes only between entries: fixture and
// polygon become "fixture, polygon".
std::string joinKeywords(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

}  // namespace cf::content

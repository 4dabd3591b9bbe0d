#pragma once
// Text forms of the document value kinds: the builder writes numbers in their
// shortest exact form so that rebuilding gives identical bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cf::content {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;  // components 0 to 1
};

// Shortest text that reads back as the same double ("0.5", "1136", "-0.25").
std::string formatNumber(double v);
std::string formatPoint(double x, double y);                     // "{x,y}"
std::string formatRect(double x, double y, double w, double h);  // "{{x,y},{w,h}}"
std::string formatColor(const Rgba& c);                          // "{{r,g},{b,a}}"

// Strict parsers for source texts; nullopt when the text is malformed.
std::optional<double> parseNumber(std::string_view s);
std::optional<long> parseInteger(std::string_view s);
std::optional<bool> parseBool(std::string_view s);  // true/false/yes/no/1/0
// "x,y" (also "{x,y}").
std::optional<std::vector<double>> parseNumberList(std::string_view s, size_t count);
// "WxH" or "w,h".
std::optional<std::vector<double>> parseSize(std::string_view s);
// "x,y,w,h" or "{{x,y},{w,h}}".
std::optional<std::vector<double>> parseRect(std::string_view s);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Rgba> parseColor(std::string_view s);
// Comma-separated names; empty items are refused.
std::optional<std::vector<std::string>> parseNameList(std::string_view s);

}  // namespace cf::content

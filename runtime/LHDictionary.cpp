/*
 * Turns the text leaves of a document into typed values, parsing again on each call and caching
 * nothing. The float, geometry and colour accessors fetch the text as a view and hand it to a
 * parser, so a missing key is parsed like empty text. Nested containers come back as views of the
 * stored objects.
 */
#include "runtime/LHDictionary.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/base/ShortDecimal.h"
#include "engine/data/TextGeometry.h"
#include "runtime/LHArray.h"

namespace cf {

std::string LHDictionary::stringForKey(std::string_view key) const {
  return std::string(valueForKey(key));
}

float LHDictionary::floatForKey(std::string_view key) const {
  return floatPrefix(valueForKey(key));
}

int LHDictionary::intForKey(std::string_view key) const {
  auto* s = refCast<RefString>(objectForKey(key));
  return s ? s->intValue() : 0;
}

bool LHDictionary::boolForKey(std::string_view key) const {
  std::string_view text = valueForKey(key);
  // The match is exact: "False" and "0.0" both read as true.
  return !(text.empty() || text == "0" || text == "false");
}

Vec2 LHDictionary::pointForKey(std::string_view key) const {
  return PointFromString(valueForKey(key));
}

Size LHDictionary::sizeForKey(std::string_view key) const {
  return SizeFromString(valueForKey(key));
}

Rect LHDictionary::rectForKey(std::string_view key) const {
  return RectFromString(valueForKey(key));
}

Color3B LHDictionary::colorForKey(std::string_view key) const {
  return colorFromText(valueForKey(key));
}

Color3B LHDictionary::colorFromText(std::string_view text) {
  Rect r = RectFromString(text);
  // Truncation toward zero, then the low 8 bits, as the documents expect.
  auto channel = [](float component) -> uint8_t {
    double v = double(component * 255.0f);
    // Converting NaN, an infinity or a value beyond int64_t is undefined, so those give 0 first.
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    // Out-of-range components wrap instead of clamping: 0.5 gives 127.5 and so 127, while 1.5
    // gives 382.5, then 382, and keeps 126.
    return uint8_t(int64_t(v) & 0xff);
  };
  return {channel(r.origin.x), channel(r.origin.y), channel(r.size.width)};
}

std::optional<std::string_view> LHDictionary::textForKey(std::string_view key) const {
  auto* s = refCast<RefString>(objectForKey(key));
  if (!s) return std::nullopt;
  return s->getString();
}

LHDictionary* LHDictionary::dictForKey(std::string_view key) const {
  return fromObject(objectForKey(key));
}

LHArray* LHDictionary::arrayForKey(std::string_view key) const {
  return LHArray::fromObject(objectForKey(key));
}

}  // namespace cf

#include "runtime/LHDictionary.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/data/TextGeometry.h"
#include "runtime/LHArray.h"

namespace cf {

std::string LHDictionary::stringForKey(const std::string& key) const {
  return valueForKey(key);
}

float LHDictionary::floatForKey(const std::string& key) const {
  return std::strtof(valueForKey(key).c_str(), nullptr);
}

int LHDictionary::intForKey(const std::string& key) const {
  return int(std::strtol(valueForKey(key).c_str(), nullptr, 10));
}

bool LHDictionary::boolForKey(const std::string& key) const {
  const std::string& text = valueForKey(key);
  return !(text.empty() || text == "0" || text == "false");
}

Vec2 LHDictionary::pointForKey(const std::string& key) const {
  return PointFromString(valueForKey(key));
}

Size LHDictionary::sizeForKey(const std::string& key) const {
  return SizeFromString(valueForKey(key));
}

Rect LHDictionary::rectForKey(const std::string& key) const {
  return RectFromString(valueForKey(key));
}

Color3B LHDictionary::colorForKey(const std::string& key) const {
  Rect r = RectFromString(valueForKey(key));
  // Truncation toward zero, then the low 8 bits, as the documents expect.
  auto channel = [](float component) -> uint8_t {
    double v = double(component * 255.0f);
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    return uint8_t(int64_t(v) & 0xff);
  };
  return {channel(r.origin.x), channel(r.origin.y), channel(r.size.width)};
}

const std::string* LHDictionary::textForKey(const std::string& key) const {
  auto* s = dynamic_cast<RefString*>(objectForKey(key));
  return s ? &s->getString() : nullptr;
}

LHDictionary* LHDictionary::dictForKey(const std::string& key) const {
  return fromObject(objectForKey(key));
}

LHArray* LHDictionary::arrayForKey(const std::string& key) const {
  return LHArray::fromObject(objectForKey(key));
}

}  // namespace cf

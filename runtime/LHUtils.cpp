/*
 * Splits and joins document paths, does small plane geometry, reads the clock, draws random
 * numbers and copies loaded documents into typed values. The functions keep no state of their own,
 * though random draws advance the C library's shared generator. The two container converters and
 * toValue call one another, one call per level of nesting, so converting the top container copies
 * the whole document.
 */
#include "runtime/LHUtils.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "runtime/LHValue.h"

namespace cf {

std::string LHUtils::getLastPathComponent(const std::string& path) {
  // A lone "/" has to leave here: with a size of 1, the end - 2 below would wrap around.
  if (path.empty() || path == "/") return {};
  std::size_t end = path.size();
  // A trailing '/' belongs to the last component.
  std::size_t searchFrom = path.back() == '/' ? end - 2 : end - 1;
  std::size_t slash = path.rfind('/', searchFrom);
  if (slash == std::string::npos) return path;
  return path.substr(slash + 1);
}

std::string LHUtils::removeLastPathComponent(const std::string& path) {
  std::string last = getLastPathComponent(path);
  // Without a '/' the last component is the whole path, so nothing remains in front of it.
  if (last.size() >= path.size()) return {};
  return path.substr(0, path.size() - last.size());
}

std::string LHUtils::getImagePathWithFilename(std::string_view fileName,
                                              std::string_view relativePath,
                                              std::string_view suffix) {
  std::string path;
  path.reserve(relativePath.size() + suffix.size() + 1 + fileName.size());
  path.append(relativePath).append(suffix).append("/").append(fileName);
  return path;
}

bool LHUtils::isImagePathWithFilename(std::string_view path, std::string_view fileName,
                                      std::string_view relativePath, std::string_view suffix) {
  // The index where the joining '/' must stand: "img" and "2x" put it at 5, and with "a.png" the
  // path must be 11 long. The length is compared first, which keeps the later substr and
  // path[slash] within bounds.
  std::size_t slash = relativePath.size() + suffix.size();
  return path.size() == slash + 1 + fileName.size() && path.starts_with(relativePath) &&
         path.substr(relativePath.size(), suffix.size()) == suffix && path[slash] == '/' &&
         path.ends_with(fileName);
}

double LHUtils::LHMillisecondNow() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return double(tv.tv_sec) * 1000.0 + double(tv.tv_usec) * 0.001;
}

LHValue* LHUtils::LHLinesIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
  float x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  float x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
  // The cross product of the two directions. It is 0 for parallel segments, and so also for
  // overlapping ones on the same line and for a segment of no length. For (0,0)-(2,2) and
  // (0,2)-(2,0) it is -8, and the crossing comes out as (1,1).
  float d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
  if (d == 0) return nullptr;
  float a = x1 * y2 - y1 * x2;
  float b = x3 * y4 - y3 * x4;
  float x = (a * (x3 - x4) - (x1 - x2) * b) / d;
  float y = (a * (y3 - y4) - (y1 - y2) * b) / d;
  // The crossing is computed in single precision: on an upright or level
  // segment it lands a rounding step off the line, so the bounds allow that.
  const float scale = std::max({1.0f, std::fabs(x1), std::fabs(x2), std::fabs(x3), std::fabs(x4),
                                std::fabs(y1), std::fabs(y2), std::fabs(y3), std::fabs(y4)});
  // Grows with the largest coordinate, as float rounding does: 0.01 for coordinates near 1000, and
  // at least 0.00001.
  const float slack = scale * 1e-5f;
  auto within = [slack](float v, float e1, float e2) {
    return v >= std::min(e1, e2) - slack && v <= std::max(e1, e2) + slack;
  };
  if (!within(x, x1, x2) || !within(x, x3, x4) || !within(y, y1, y2) || !within(y, y3, y4))
    return nullptr;
  return LHValue::create(Vec2(x, y));
}

float LHUtils::LHPointLength(Vec2 p) {
  return std::sqrt(p.x * p.x + p.y * p.y);
}

Vec2 LHUtils::LHPointNormalize(Vec2 p) {
  float length = LHPointLength(p);
  return {p.x / length, p.y / length};
}

double LHUtils::LHNormalAbsoluteAngleDegrees(double angle) {
  // fmod keeps the sign of the angle, so -450 becomes -90 here and 270 on the next line.
  angle = std::fmod(angle, 360.0);
  return angle < 0 ? angle + 360.0 : angle;
}

bool LHUtils::LHRectOverlapsRect(const Rect& r1, const Rect& r2) {
  return !(r2.origin.x > r1.origin.x + r1.size.width ||
           r2.origin.y > r1.origin.y + r1.size.height ||
           r1.origin.x > r2.origin.x + r2.size.width || r1.origin.y > r2.origin.y + r2.size.height);
}

float LHUtils::LHRandomFloat(float a, float b) {
  // Without a call to srand48 the sequence is the same in every run.
  long r = lrand48();
  return a + float(double(r % 2147483647) / 2147483647.0) * (b - a);
}

namespace {

Value toValue(Ref* object);

}  // namespace

ValueMap LHUtils::Dictionary_To_ValueMap(const RefDictionary* dictionary) {
  ValueMap map;
  if (!dictionary) return map;
  for (const auto& [key, object] : *dictionary) map.emplace(key, toValue(object.get()));
  return map;
}

ValueVector LHUtils::Array_To_ValueVector(const RefArray* array) {
  ValueVector vector;
  if (!array) return vector;
  vector.reserve(array->count());
  // An element that cannot be converted still adds an empty value, so indices match those of the
  // source array.
  for (const auto& object : *array) vector.push_back(toValue(object.get()));
  return vector;
}

namespace {

// A null object fails all three casts, so it too is logged and becomes an empty value.
Value toValue(Ref* object) {
  if (auto* s = dynamic_cast<RefString*>(object)) return Value(std::string(s->getString()));
  if (auto* d = dynamic_cast<RefDictionary*>(object))
    return Value(LHUtils::Dictionary_To_ValueMap(d));
  if (auto* a = dynamic_cast<RefArray*>(object)) return Value(LHUtils::Array_To_ValueVector(a));
  // Documents hold only texts and containers; boxed numbers do not occur.
  logFormat("Scene", "the type isn't suppored.");
  return Value();
}

}  // namespace

}  // namespace cf

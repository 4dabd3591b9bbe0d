#pragma once
// Stateless helpers of the scene runtime: document paths, small vector and
// rectangle maths, a millisecond clock, random numbers and the conversion of
// loaded documents into typed value maps.

#include <string>
#include <string_view>

#include "engine/base/Collections.h"
#include "engine/base/Value.h"
#include "engine/math/Geometry.h"

namespace cf {

class LHValue;

class LHUtils {
 public:
  // Text after the last '/'; a trailing '/' stays with the last component
  // ("a/b/" gives "b/"); no '/' gives the whole path; "/" gives "".
  static std::string getLastPathComponent(const std::string& path);
  // The path up to and including the '/' before its last component
  // ("Publish/MainMenu.lhplist" gives "Publish/", "a/b/" gives "a/");
  // "" when there is no '/'.
  static std::string removeLastPathComponent(const std::string& path);
  // relativePath + suffix + "/" + fileName, plain concatenation.
  static std::string getImagePathWithFilename(std::string_view fileName,
                                              std::string_view relativePath,
                                              std::string_view suffix);
  // Whether `path` is that concatenation, without making it.
  static bool isImagePathWithFilename(std::string_view path, std::string_view fileName,
                                      std::string_view relativePath, std::string_view suffix);

  // Wall-clock time in milliseconds.
  static double LHMillisecondNow();

  // Intersection of the segments a1-a2 and b1-b2 (end points included), boxed
  // in a new autoreleased value; nullptr for parallel or missing segments.
  static LHValue* LHLinesIntersection(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);
  static Vec2 LHPointScaled(Vec2 p, float s) { return {s * p.x, s * p.y}; }
  static float LHPointLength(Vec2 p);
  // Divides by the length; the zero vector gives non-finite components.
  static Vec2 LHPointNormalize(Vec2 p);
  // The angle brought into [0, 360) degrees.
  static double LHNormalAbsoluteAngleDegrees(double angle);
  // True unless one rect lies wholly beyond the other; touching edges overlap.
  static bool LHRectOverlapsRect(const Rect& r1, const Rect& r2);
  // Uniform in [a, b) from lrand48.
  static float LHRandomFloat(float a, float b);

  // Typed copies of loaded documents: strings stay strings, containers are
  // converted recursively. Other objects become empty values with a log line.
  static ValueMap Dictionary_To_ValueMap(const RefDictionary* dictionary);
  static ValueVector Array_To_ValueVector(const RefArray* array);
};

}  // namespace cf

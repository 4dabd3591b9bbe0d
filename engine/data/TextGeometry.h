#pragma once
// The text forms of points, sizes and rects used by documents:
// "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Numbers are decimal with optional
// sign, fraction and exponent, each optionally preceded by spaces. Empty or
// malformed text parses as all zeros, silently.

#include <string>
#include <string_view>

#include "engine/math/Geometry.h"

namespace cf {

Vec2 PointFromString(std::string_view text);
Size SizeFromString(std::string_view text);
Rect RectFromString(std::string_view text);

// The reverse, with the shortest text that reads back the same floats
// ("{0.5,0.25}", "{{0,0},{320,480}}").
std::string StringFromPoint(Vec2 p);
std::string StringFromSize(Size s);
std::string StringFromRect(const Rect& r);

}  // namespace cf

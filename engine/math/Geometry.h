/*
 * Supplies the arithmetic shared by code that places, bounds and tints things on screen. The types
 * are held and returned by value and share no state, so a result depends only on its operands.
 * Vec2 is the base: Rect builds its bounds from one as a corner, and AffineTransform carries them
 * between coordinate spaces. The == operators compare floats exactly, while normalising a zero
 * vector or inverting a singular transform gives a neutral value instead of dividing by zero.
 */
#pragma once
// Plain value types of the engine: points, sizes, rects, colours and the 2D
// affine transform. All lengths are in points (design-resolution units) with
// y growing upward, as the scene graph uses them.

#include <cmath>
#include <cstdint>

#include "engine/math/Angles.h"

namespace cf {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float lengthSquared() const { return x * x + y * y; }
  float distance(Vec2 o) const { return (*this - o).length(); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Positive when `o` lies counter-clockwise of this vector: (1, 0) cross (0, 1) is 1, and
  // swapping the two gives -1.
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  Vec2 getNormalized() const {
    float l = length();
    // A zero vector comes back as zero, so callers can normalise without checking the length
    // first.
    return l > 0 ? *this / l : Vec2{};
  }
  // Angle of the vector in radians, counter-clockwise from +x.
  float getAngle() const { return std::atan2(y, x); }
  // Rotated counter-clockwise by `radians` around `pivot`.
  Vec2 rotateByAngle(Vec2 pivot, float radians) const {
    // Turning (2, 0) by π/2 around (1, 0) leaves the offset (1, 0), which turns to (0, 1) and
    // lands on (1, 1).
    Vec2 r = *this - pivot;
    float c = std::cos(radians), s = std::sin(radians);
    return pivot + Vec2{r.x * c - r.y * s, r.x * s + r.y * c};
  }
  // The tolerance applies to each axis separately, so (0, 0) and (1, 1) match at `var` 1 although
  // they are about 1.41 apart.
  bool fuzzyEquals(Vec2 o, float var) const {
    return std::fabs(x - o.x) <= var && std::fabs(y - o.y) <= var;
  }
  static constexpr Vec2 ZERO() { return {0, 0}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
  constexpr bool isZero() const { return width == 0 && height == 0; }
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  // A negative size reaches left or down from the origin: x 10 with width -4 spans 6 to 10.
  float getMinX() const { return std::fmin(origin.x, origin.x + size.width); }
  float getMaxX() const { return std::fmax(origin.x, origin.x + size.width); }
  float getMinY() const { return std::fmin(origin.y, origin.y + size.height); }
  float getMaxY() const { return std::fmax(origin.y, origin.y + size.height); }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  // Inclusive on all edges; works for negative sizes too.
  bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Rects that share only an edge or a corner count as intersecting, in line with containsPoint.
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // The result has a non-negative size whatever the signs of the inputs. An empty rect still
  // counts as a point, so a default Rect pulls the union out to (0, 0).
  Rect unionWithRect(const Rect& r) const {
    float x0 = std::fmin(getMinX(), r.getMinX()), y0 = std::fmin(getMinY(), r.getMinY());
    float x1 = std::fmax(getMaxX(), r.getMaxX()), y1 = std::fmax(getMaxY(), r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  constexpr bool equals(const Rect& o) const { return *this == o; }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
  static constexpr Color3B WHITE() { return {255, 255, 255}; }
  static constexpr Color3B BLACK() { return {0, 0, 0}; }
};

// Declared early because the two colour types refer to each other: Color4B converts from Color4F,
// and Color4F takes a Color4B by value and so must be defined after it.
struct Color4F;

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  explicit Color4B(const Color4F& c);
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

// Components 0 to 1.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4F(Color3B c, float a_) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}
  constexpr Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  constexpr bool operator==(const Color4F& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

// Defined here because it reads Color4F's members. Clamping comes before the cast, since 1.1 would
// otherwise become 281 and wrap to 25 in a byte. Rounding is to nearest, so 0.5 gives 127.5 and
// then 128.
inline Color4B::Color4B(const Color4F& c)
    : r(uint8_t(std::lround(std::fmin(std::fmax(c.r, 0.f), 1.f) * 255))),
      g(uint8_t(std::lround(std::fmin(std::fmax(c.g, 0.f), 1.f) * 255))),
      b(uint8_t(std::lround(std::fmin(std::fmax(c.b, 0.f), 1.f) * 255))),
      a(uint8_t(std::lround(std::fmin(std::fmax(c.a, 0.f), 1.f) * 255))) {}

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform IDENTITY() { return {}; }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part (for directions and sizes).
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (*this) after (other): first other, then this.
  constexpr AffineTransform operator*(const AffineTransform& o) const {
    // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), while the reverse
    // product takes it to (22, 2).
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; the identity is
    // returned instead.
    if (det == 0) return {};
    float id = 1.f / det;
    // The translation is the old one negated and passed through the inverted linear part: scale 2
    // with tx 10 gives scale 0.5 with tx -5, which takes x 10 back to 0.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counter-clockwise rotation by radians (node rotation is clockwise: pass -deg).
  static AffineTransform rotation(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

}  // namespace cf

/*
 * Decides whether polygons and circles can go to Box2D, and holds numeric settings to a range with
 * a warning. A polygon passes through four steps in order: count and coordinates, welding, hull
 * walk, then area. Each step relies on the one before, since the fixed arrays need the checked
 * count and the area needs a closed hull. A refusal stops at the first failure and hands back its
 * reason, while an out-of-range setting is replaced and reported.
 */
#include "runtime/physics/LHPhysicsGuards.h"

#include <cstdio>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace cf::physics {

namespace {
// Stores the pointer, not a copy, so the text must outlive the call; the callers here pass
// literals.
void setWhy(const char** why, const char* text) {
  if (why) *why = text;
}

// The phases of isSafePolygon, each false with its reason.
bool verticesUsable(const b2Vec2* vertices, int count, const char** why) {
  // This must come first: isSafePolygon copies into arrays of b2_maxPolygonVertices entries with
  // no further bounds check.
  if (count < 3 || count > b2_maxPolygonVertices) {
    setWhy(why, "a polygon needs 3 to 8 vertices");
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!isFinite(vertices[i])) {
      setWhy(why, "vertex is not a finite number");
      return false;
    }
    if (!isInRange(vertices[i])) {
      setWhy(why, "vertex is too far away");
      return false;
    }
  }
  return true;
}

// Welds as Box2D does; the distinct vertices go to `ps`, their count is
// returned.
int weldVertices(const b2Vec2* vertices, int count, b2Vec2* ps) {
  int n = 0;
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < count; ++i) {
    bool unique = true;
    for (int j = 0; j < n; ++j) {
      // Squared distances avoid a root. With a slop of 0.005 m, points closer than 0.0025 m merge
      // and the earlier one stays.
      if (b2DistanceSquared(vertices[i], ps[j]) < weld * weld) {
        unique = false;
        break;
      }
    }
    if (unique) ps[n++] = vertices[i];
  }
  return n;
}

// Gift wrapping, the same walk as Box2D's, so the hull count matches. The
// hull's indices into `ps` go to `hull`; -1 when the walk does not close
// within the vertex limit.
int giftWrapHull(const b2Vec2* ps, int n, int* hull) {
  int i0 = 0;
  float x0 = ps[0].x;
  for (int i = 1; i < n; ++i) {
    float x = ps[i].x;
    // The rightmost point, the lowest one on a tie, is certain to be a hull corner, so the walk
    // can start and end there.
    if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
      i0 = i;
      x0 = x;
    }
  }
  int m = 0;
  int ih = i0;
  for (;;) {
    // Tested before the write, so a walk that never returns to its start cannot run past `hull`.
    if (m >= b2_maxPolygonVertices) return -1;
    hull[m] = ih;
    int ie = 0;
    for (int j = 1; j < n; ++j) {
      // The candidate may start as the current point itself, which gives no direction to compare,
      // so the next point replaces it.
      if (ie == ih) {
        ie = j;
        continue;
      }
      b2Vec2 r = ps[ie] - ps[hull[m]];
      b2Vec2 v = ps[j] - ps[hull[m]];
      float c = b2Cross(r, v);
      if (c < 0.0f) ie = j;
      // On a straight line the farther point wins, which drops midpoints. Points at x = 0, 1 and 2
      // on one line give a hull of 2, which isSafePolygon reports as collinear.
      if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  return m;
}

// Area and centroid of the hull, fanned from its first vertex.
bool hullLargeEnough(const b2Vec2* ps, const int* hull, int m, const char** why) {
  b2Vec2 s = ps[hull[0]];
  float area = 0.0f;
  b2Vec2 c(0.0f, 0.0f);
  for (int i = 1; i + 1 < m; ++i) {
    b2Vec2 e1 = ps[hull[i]] - s;
    b2Vec2 e2 = ps[hull[i + 1]] - s;
    float a = 0.5f * b2Cross(e1, e2);
    area += a;
    c += (a / 3.0f) * (e1 + e2);
  }
  // Also keeps the division by `area` below away from zero.
  if (!(area > kMinHullArea)) {
    setWhy(why, "polygon area is too small (collinear or tiny)");
    return false;
  }
  c = s + (1.0f / area) * c;
  // A 0.1 m square has an area of 0.01: centred 30 m out it needs 0.009 and passes, at 40 m it
  // needs 0.016 and is refused.
  if (area < kMinAreaPerSquaredOffset * c.LengthSquared()) {
    setWhy(why, "polygon is too small for its distance from the body");
    return false;
  }
  return true;
}
}  // namespace

bool isSafePolygon(const b2Vec2* vertices, int count, const char** why) {
  if (!verticesUsable(vertices, count, why)) return false;
  b2Vec2 ps[b2_maxPolygonVertices];
  const int n = weldVertices(vertices, count, ps);
  if (n < 3) {
    setWhy(why, "fewer than 3 distinct vertices");
    return false;
  }
  int hull[b2_maxPolygonVertices];
  const int m = giftWrapHull(ps, n, hull);
  if (m < 0) {
    setWhy(why, "degenerate hull");
    return false;
  }
  if (m < 3) {
    setWhy(why, "vertices are collinear");
    return false;
  }
  return hullLargeEnough(ps, hull, m, why);
}

bool isSafeCircle(float radius, const b2Vec2& center, const char** why) {
  if (!isFinite(radius) || !isFinite(center)) {
    setWhy(why, "circle is not made of finite numbers");
    return false;
  }
  // A negative radius fails here too, before squaring below could hide its sign.
  if (!(radius >= kMinExtent)) {
    setWhy(why, "circle radius is zero or too small");
    return false;
  }
  if (!isInRange(radius) || !isInRange(center)) {
    setWhy(why, "circle is too large or too far away");
    return false;
  }
  if (b2_pi * radius * radius < kMinAreaPerSquaredOffset * center.LengthSquared()) {
    setWhy(why, "circle is too small for its distance from the body");
    return false;
  }
  return true;
}

// A long setting name is cut to fit the buffer, never written past it.
std::string limitedMessage(const std::string& setting, float v, Range r, float used) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %g is out of range %g..%g; %g is used", setting.c_str(),
                double(v), double(r.min), double(r.max), double(used));
  return text;
}

float limitSetting(const Node* node, const std::string& setting, float v, Range r, float fallback) {
  const float used = clampToRange(v, r, fallback);
  // NaN differs from everything, itself included, so it warns as well, unlike a value already in
  // range.
  if (used != v) warn(node, limitedMessage(setting, v, r, used));
  return used;
}

void warn(const Node* node, const std::string& message) {
  logFormat("Physics", "PHYSICS WARNING: node \"%s\": %s",
            inputExcerpt(node ? node->getName() : std::string()).c_str(),
            inputExcerpt(message, kExcerptMessageChars).c_str());
}

void logLine(const std::string& line) {
  // The qualifier is needed: the one-argument function of this namespace hides the two-argument
  // one.
  cf::logLine("Physics", line);
}

}  // namespace cf::physics

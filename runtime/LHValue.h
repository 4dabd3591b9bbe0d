#pragma once
// A boxed point or colour, so that geometry can be kept in engine arrays
// (chain points, triangle lists, rope segments, intersections).

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class LHValue : public Ref {
 public:
  // Autoreleased box holding the point (colour all zero).
  static LHValue* create(const Vec2& point);
  // Autoreleased box holding the colour, components 0..1 (point zero).
  static LHValue* create(const Color4F& colour);

  const Vec2& getPoint() const { return point_; }
  const Color4F& getColor() const { return color_; }

  LHValue() = default;

 private:
  Vec2 point_{0, 0};
  Color4F color_{0, 0, 0, 0};
};

}  // namespace cf

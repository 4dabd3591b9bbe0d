/*
 * Makes autoreleased boxes holding either a point or a colour; a caller that keeps one must retain
 * it.
 */
#include "runtime/LHValue.h"

namespace cf {

LHValue* LHValue::create(const Vec2& point) {
  auto* v = new LHValue();
  v->point_ = point;
  v->autorelease();
  return v;
}

LHValue* LHValue::create(const Color4F& colour) {
  auto* v = new LHValue();
  v->color_ = colour;
  v->autorelease();
  return v;
}

}  // namespace cf

#pragma once
// Reads of one key of a physics description ("nodePhysics", a fixture, a
// sheet body) as the body loaders take them: a missing key reads as nothing,
// false or 0, as the editor writes every key it means.

#include "engine/base/Value.h"
#include "engine/data/TextGeometry.h"

namespace cf::physics {

inline const Value* find(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}
inline float floatOf(const ValueMap& map, const char* key) {
  const Value* v = find(map, key);
  return v ? v->asFloat() : 0.0f;
}
inline int intOf(const ValueMap& map, const char* key) {
  const Value* v = find(map, key);
  return v ? v->asInt() : 0;
}
inline bool boolOf(const ValueMap& map, const char* key) {
  const Value* v = find(map, key);
  return v ? v->asBool() : false;
}
// A point text ("{x,y}") of a list.
inline Vec2 pointOf(const Value& v) {
  return PointFromString(v.asString());
}

}  // namespace cf::physics

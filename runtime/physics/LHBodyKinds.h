#pragma once
// The body shape kinds and body types that a "nodePhysics" description
// names by number, with the names the content sources use for them. The
// runtime and the content builder both read them from here, so the numbers
// in documents and the words in sources cannot drift apart. Header-only and
// free of Box2D, for the tools.

#include <cstddef>

namespace cf {

// "shape": where a body's fixtures come from.
enum class LHBodyShapeKind : int {
  Rectangle = 0,   // the node's content size
  Circle = 1,      // the node's content width
  Polygon = 2,     // the triangles of a shape node
  Chain = 3,       // a bezier's line or a shape's outline
  Oval = 4,        // the polygons under "ovalShape"
  Traced = 5,      // the scene's or asset's traced fixtures under "fixtureUUID"
  EditorBody = 6,  // the sprite sheet's body description of the sprite
};
// The kind of a description without "shape".
inline constexpr LHBodyShapeKind kDefaultBodyShapeKind = LHBodyShapeKind::EditorBody;

// "type": the values of Box2D's b2BodyType.
enum class LHBodyType : int {
  Static = 0,
  Kinematic = 1,
  Dynamic = 2,
};

struct LHKindName {
  const char* name;
  int value;
};

// Source words for the shape kinds and body types, in value order.
inline constexpr LHKindName kBodyShapeKindNames[] = {
    {"rect", 0}, {"circle", 1}, {"polygon", 2}, {"chain", 3},
    {"oval", 4}, {"traced", 5}, {"editor", 6},
};
inline constexpr LHKindName kBodyTypeNames[] = {
    {"static", 0},
    {"kinematic", 1},
    {"dynamic", 2},
};

// "static", "kinematic" or "dynamic"; "?" for any other value.
inline const char* bodyTypeName(int type) {
  for (const LHKindName& k : kBodyTypeNames)
    if (k.value == type) return k.name;
  return "?";
}

}  // namespace cf

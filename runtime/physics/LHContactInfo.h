#pragma once
// One contact report as the scene's contact callbacks receive it. A plain value:
// reports are copied into the game world's queues during the step and out again
// when they are delivered after it.

#include <string>

#include "engine/math/Geometry.h"

class b2Contact;

namespace cf {

class Node;

class LHContactInfo {
 public:
  LHContactInfo() = default;
  LHContactInfo(const LHContactInfo&) = default;
  LHContactInfo& operator=(const LHContactInfo&) = default;
  LHContactInfo(LHContactInfo&&) = default;
  LHContactInfo& operator=(LHContactInfo&&) = default;
  virtual ~LHContactInfo() = default;

  // Node of fixture A's body (the body's user data); not owned.
  Node* nodeA = nullptr;
  // Node of fixture B's body; not owned.
  Node* nodeB = nullptr;
  // Name of fixture A's LHBodyShape, "userShapeA" when the fixture has none.
  std::string shapeNameA;
  // Name of fixture B's LHBodyShape, "userShapeB" when the fixture has none.
  std::string shapeNameB;
  // Shape id of fixture A's LHBodyShape, 0 when none.
  int shapeIdA = 0;
  // Shape id of fixture B's LHBodyShape, 0 when none.
  int shapeIdB = 0;
  // First point of the world manifold, in scene points; (0,0) when the
  // manifold has no point (sensors, separated fixtures).
  Vec2 contactPoint;
  // First normal impulse of a post-solve report (N·s); 0 for begin reports.
  float impulse = 0;
  // The Box2D contact the report was made from. Owned by Box2D and possibly
  // gone by delivery time (end reports): compare, never dereference.
  b2Contact* box2dContact = nullptr;
};

}  // namespace cf

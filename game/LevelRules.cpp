/*
 * Answers a level's questions about its shapes and stars from the nodes' positions, their tags and
 * their Box2D bodies. hasSettled builds on isAwake, and scoreSettled joins it with zoneFor,
 * isInZone and zoneFactor to pay each placed shape's pending points. The level must fill the
 * public lists first. scoreSettled is the one query that changes them: it clears the points it
 * hands out.
 */
#include "game/LevelRules.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "game/LevelSpace.h"
#include "game/ShapeCatalogue.h"
#include "game/Utility.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

namespace {

bool carries(const Node* node, const char* tag) {
  const LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol && protocol->containsTag(tag);
}

}  // namespace

LevelRules::LevelRules() : LevelRules(&LHPhysicsProtocol::LHGetBox2dBody) {}

LevelRules::LevelRules(BodyOf bodyOf) : bodyOf_(std::move(bodyOf)) {}

bool LevelRules::isAwake(Node* shape) const {
  b2Body* body = bodyOf_(shape);
  return !body || body->IsAwake();
}

bool LevelRules::hasSettled(Node* shape) const {
  // Sleep settles a shape anywhere; the speed test below is only for shapes under water.
  if (!isAwake(shape)) return true;
  // Slow under water is at rest: the water's push keeps a body from sleeping.
  if (!shape || !waterLevel || !(shape->getPositionY() < waterLevel->getPositionY())) return false;
  b2Body* body = bodyOf_(shape);
  if (!body) return false;
  const b2Vec2 v = body->GetLinearVelocity();
  // Compared in float, as Box2D keeps it: a component of exactly the rest
  // speed is not at rest, and NaN compares false (not at rest either).
  auto still = [](float c) { return std::fabs(c) < shapes::kRestSpeed; };
  return still(v.x) && still(v.y);
}

int LevelRules::zoneFactor(const Node* zone) {
  // "TAG_3" is tried first, so an outline with both tags gives 3.
  if (carries(zone, "TAG_3")) return 3;
  if (carries(zone, "TAG_5")) return 5;
  return 1;
}

Node* LevelRules::zoneFor(const Node* shape) const {
  const std::string name = Utility::GetInstance()->isShape(shape);
  if (name == "shapeBox") return zones.box;
  if (name == "shapeTriangle") return zones.triangle;
  if (name == "shapePentagon") return zones.pentagon;
  return nullptr;
}

bool LevelRules::isInZone(Node* shape, Node* zone) {
  // The two nodes may have different parents, so the shape's position is first carried over into
  // the zone's parent space.
  return zone && Utility::GetInstance()->IsNodeConatainsPoint(
                     zone, toParentSpaceOf(shape, shape->getPosition(), zone));
}

std::vector<ScoredShape> LevelRules::scoreSettled() {
  std::vector<ScoredShape> scored;
  for (PlacedShape& placedShape : placed) {
    Node* shape = placedShape.node.get();
    Node* zone = zoneFor(shape);
    const bool multiplied = isInZone(shape, zone);
    // A pending score of 100 gives 300 in a "TAG_3" outline of the shape's own kind, and 100
    // elsewhere. zoneFactor is reached only with a zone that isn't null, since isInZone is false
    // for null.
    const int points = placedShape.pendingScore * (multiplied ? zoneFactor(zone) : 1);
    if (!hasSettled(shape) || points < 1) continue;
    placedShape.pendingScore = 0;
    // This points into `placed`: adding a shape there may move the elements, so use the result
    // before the list grows.
    scored.push_back({&placedShape, points, multiplied ? zone : nullptr});
  }
  return scored;
}

StarCount LevelRules::countStars() const {
  StarCount count;
  count.stars = int(stars.size());
  Utility* u = Utility::GetInstance();
  for (Node* dark : darkStars) {
    DarkStarPlace place{dark, nullptr};
    for (Node* slot : starSlots) {
      if (!u->IsNodeConatainsPoint(slot, toParentSpaceOf(dark, dark->getPosition(), slot)))
        continue;
      ++count.stars;
      place.slot = slot;
      // Stopping at the first slot keeps a dark star in two overlapping slots from counting twice.
      // With 2 stars and 3 dark stars, one of them in a slot, the count is 3 and the list holds
      // all 3 dark stars.
      break;
    }
    count.darkStars.push_back(place);
  }
  return count;
}

bool LevelRules::isCleared(std::size_t queued) const {
  if (queued > 0) return false;
  // This asks for sleep, not hasSettled: a shape that has scored while slow under water still
  // holds the level back as long as it is awake.
  for (const PlacedShape& shape : placed)
    if (isAwake(shape.node.get())) return false;
  return true;
}

Node* LevelRules::shapeAtBoundary(Node* a, Node* b) {
  Utility* u = Utility::GetInstance();
  auto meets = [u](Node* shape, Node* other) {
    return shape && other && u->isShape(shape) != shapes::kNoShape && u->isBoundary(other);
  };
  // A contact may name its two nodes in either order, so both are tried.
  if (meets(a, b)) return a;
  if (meets(b, a)) return b;
  return nullptr;
}

}  // namespace cf

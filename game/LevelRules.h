#pragma once
// The rules of a level over its world and its shapes, apart from the scene
// that shows them: when a shape has settled, what it scores (with the
// multiplier outlines), how many stars the level has won, when it is
// cleared and when it is lost. Plain code: a test builds a Box2D world,
// nodes and bodies, fills the pieces below and asks, without a director, a
// HUD or built content.
//
// The nodes are not owned (they live in the level's tree) but the placed
// shapes, which the rules keep for as long as the level runs.

#include <cstddef>
#include <functional>
#include <vector>

#include "game/PlacedShape.h"

class b2Body;

namespace cf {

// The multiplier outlines of a level (named "shapeBoxEmpty",
// "shapeTriangleEmpty", "shapePentagonEmpty"; each optional), tagged "TAG_3"
// or "TAG_5".
struct MultiplierZones {
  Node* box = nullptr;
  Node* triangle = nullptr;
  Node* pentagon = nullptr;
};

// A shape that came to rest with points this frame.
struct ScoredShape {
  PlacedShape* shape = nullptr;
  int points = 0;
  Node* zone = nullptr;  // the outline that multiplied them, or null
};

// A dark star and the slot it rests in (null when in none).
struct DarkStarPlace {
  Node* star = nullptr;
  Node* slot = nullptr;
};

struct StarCount {
  int stars = 0;  // star nodes plus dark stars in a slot
  std::vector<DarkStarPlace> darkStars;
};

class LevelRules {
 public:
  // How the rules find a node's body; the game's nodes carry theirs.
  using BodyOf = std::function<b2Body*(Node*)>;
  LevelRules();
  explicit LevelRules(BodyOf bodyOf);

  // --- the pieces, filled by the level at set-up
  std::vector<PlacedShape> placed;  // in the order they came into play
  std::vector<Node*> stars;         // "TAG_STAR": each one always won
  std::vector<Node*> darkStars;     // "TAG_DARK_STAR": won while in a slot
  std::vector<Node*> starSlots;     // "TAG_STAR_SLOT"
  MultiplierZones zones;
  // "waterLevel" (optional): below it a slow shape counts as settled
  // before Box2D puts it to sleep.
  Node* waterLevel = nullptr;
  // Star nodes plus dark stars at set-up: what the level can award.
  int starsOffered = 0;

  // A placed shape's body is awake; a shape without a body counts as awake.
  bool isAwake(Node* shape) const;
  // Asleep, or below the water level and slower than the rest speed in both
  // directions. A shape without a body never settles.
  bool hasSettled(Node* shape) const;
  // 3 for an outline tagged "TAG_3", 5 for "TAG_5", else 1.
  static int zoneFactor(const Node* zone);
  // The outline that multiplies this shape's kind (boxes, triangles and
  // pentagons only), or null.
  Node* zoneFor(const Node* shape) const;
  // The shape's centre lies in the outline's box.
  static bool isInZone(Node* shape, Node* zone);
  // Every placed shape that has settled with points still to score, with
  // its points (multiplied when in its outline); their pending points are
  // cleared. In placing order.
  std::vector<ScoredShape> scoreSettled();
  // The stars won now: every star node, and each dark star whose centre
  // lies in a slot (the first slot that holds it).
  StarCount countStars() const;
  // Nothing left to drop and every placed shape asleep: the countdown may start.
  bool isCleared(std::size_t queued) const;
  // The shape of a contact between a shape and the world's boundary, or
  // null when the contact is anything else: a shape reaching the boundary
  // loses the level.
  static Node* shapeAtBoundary(Node* a, Node* b);
  // The clock ran out with shapes still to drop.
  static bool isOutOfTime(int secondsLeft, std::size_t queued) {
    return secondsLeft <= 0 && queued > 0;
  }

 private:
  BodyOf bodyOf_;
};

}  // namespace cf

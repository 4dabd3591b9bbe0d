#pragma once
// The rules of the "Match Three" zone, run each frame after scoring: settled
// shapes of one family touching in a group of three or more leave play, and
// two settled explosive shapes in contact blow up, throwing a ring of
// invisible particle bodies at their neighbours. Removed shapes stay in the
// level's placed shapes, out of play; their points stay awarded.

#include <vector>

#include "game/LevelComponent.h"

class b2Body;

namespace cf {

class LevelRules;
class LHScene;
class Node;

class MatchThree : public LevelComponent {
 public:
  // `level` holds the world the particles are made in; neither is owned.
  MatchThree(LHScene& level, LevelRules& rules) : level_(level), rules_(rules) {}

  void afterScoring() override;

  // Explosive pairs first, then groups.
  void Match3Explosion();
  void Match3();
  // Two bodies touch now.
  static bool BodiesInContact(b2Body* bodyA, b2Body* bodyB);
  // Blast particles not yet spent.
  const std::vector<b2Body*>& flyingParticles() const { return flyingParticles_; }

 private:
  // Appends to matchGroup_ every settled shape of the same family that
  // touches `sprite` and is not in it yet.
  void Match3RecurrsiveLoop(Node* sprite);
  // The ring of particle bodies that throws the neighbours of `body` away.
  void explode_particle(b2Body* body);
  // Spent blast particles kept waking what they rest against: once slow,
  // a particle collides with nothing (it stays in the world).
  void RetireSpentParticles();
  // Out of play for the rest of the level: hidden, its body asleep and
  // disabled (kept in the world).
  static void RemoveFromPlay(Node* shape);

  LHScene& level_;
  LevelRules& rules_;
  std::vector<Node*> matchGroup_;  // working list of Match3, empty between frames
  // The bodies belong to the world.
  std::vector<b2Body*> flyingParticles_;
};

}  // namespace cf

#pragma once
// One mechanic of a level that only some levels have (match-three groups and
// explosives, circle platforms, water flows and their pumps): the level
// registers it when its document asks for it, and calls these hooks. Each
// mechanic is one class in its own file pair, reached only through them.

#include <vector>

namespace cf {

class Node;

class LevelComponent {
 public:
  virtual ~LevelComponent() = default;

  // Once, when the level registers it: finds its nodes, makes what it adds
  // to the world and schedules what it runs on the level.
  virtual void setUp() {}

  // Every frame of play before the shapes are scored (not while paused).
  virtual void onFrame(float /*dt*/) {}
  // Every frame of play after the shapes are scored.
  virtual void afterScoring() {}
  // The nodes that take touches of their own (beside the HUD's buttons).
  virtual std::vector<Node*> controls() const { return {}; }
  // A touch began on one of controls() while the level is in play: true
  // when the component takes it.
  virtual bool onControlBegan(Node* /*control*/) { return false; }
  // A touch the component took ended, on the control or off it.
  virtual void onControlEnded(Node* /*control*/) {}
};

}  // namespace cf

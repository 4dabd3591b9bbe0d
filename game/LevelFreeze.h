#pragma once
// Holds a level still while its pause overlay is up: every node of the scene
// but the overlay stops its scheduled callbacks, actions and document
// animations, and the physics world (with its water and gravity areas)
// stops stepping. Letting go resumes exactly what was held, where it was.
// Listeners stay live: the overlay's buttons and the back key answer.

#include <vector>

#include "engine/base/Ref.h"

namespace cf {

class LHAnimation;
class LHGameWorldNode;
class Node;

class LevelFreeze {
 public:
  // Holds everything below `root` except the subtree of `spared`. A second
  // hold before a release changes nothing.
  void hold(Node* root, Node* spared, LHGameWorldNode* world);
  void release();
  bool isHeld() const { return held_; }

 private:
  void holdNode(Node* node);
  void holdTree(Node* node, Node* spared);

  // The root is not owned: the level holds its own freeze.
  Node* root_ = nullptr;
  bool rootHeld_ = false;
  std::vector<RefPtr<Node>> nodes_;
  std::vector<RefPtr<LHAnimation>> animations_;
  RefPtr<LHGameWorldNode> world_;
  bool held_ = false;
};

}  // namespace cf

#pragma once
// The root of a node tree that the director runs. Its content size is the
// design size and its position names its lower-left corner.

#include "engine/scene/Node.h"

namespace cf {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  // Scenes that host a physics world initialise through this variant; the
  // engine keeps no physics of its own, so it is init() with a hook for it.
  virtual bool initWithPhysics();
};

}  // namespace cf

#pragma once
// The back UI layer ("LHBackUINode"): fixed on screen, behind the game world.
// A layer sits at (0,0), reads the common node keys and its children, and has
// no transform keys, body or animations.

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"

namespace cf {

class LHDictionary;

class LHBackUINode : public Node, public LHNodeProtocol {
 public:
  // Adds itself to `parent`, then loads; autoreleased, or nullptr.
  static LHBackUINode* nodeWithDictionary(LHDictionary* dictionary, Node* parent);
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);
  bool isBackUINode() const override { return true; }
};

}  // namespace cf

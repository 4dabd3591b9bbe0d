#pragma once
// The plain grouping node of documents ("LHNode"), also made by code for the
// scene's boundary sections. It may carry a body and animations; moving,
// turning or scaling it refreshes the bodies of its children.

#include <string>

#include "engine/scene/Node.h"
#include "runtime/LHBodyCarrier.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

class LHDictionary;

class LHNode : public LHBodyCarrier<LHNode, Node>,
               public LHNodeProtocol,
               public LHNodeAnimationProtocol,
               public LHPhysicsProtocol {
 public:
  // A node with only an engine name; autoreleased, not in any tree.
  static LHNode* createWithName(const std::string& name);
  // From a node dictionary: adds itself to `parent` and loads its body,
  // children and animations; autoreleased, or nullptr.
  static LHNode* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHNode();
  ~LHNode() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isNode() const override { return true; }

  // Transform setters: LHBodyCarrier. The body's pose is written back here,
  // to the engine values only.
  void updatePosition(const Vec2& position) override { setEnginePosition(position); }
  void updateRotation(float degrees) override { setEngineRotation(degrees); }

  // Body to node, the active animation, then the engine's visit.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;
};

}  // namespace cf

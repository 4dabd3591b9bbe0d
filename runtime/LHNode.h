#pragma once
// The plain grouping node of documents ("LHNode"), also made by code for the
// scene's boundary sections. It may carry a body and animations; moving,
// turning or scaling it refreshes the bodies of its children.

#include <string>

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

class LHDictionary;

class LHNode : public Node,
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

  // Engine value, then the body, then each child's own value re-applied.
  void setPosition(const Vec2& position) override;
  void setRotation(float degrees) override;
  void setScaleX(float sx) override;
  void setScaleY(float sy) override;
  void setScale(float sx, float sy) override;
  // The uniform setter changes the engine value only (no body refresh).
  void setScale(float s) override { Node::setScale(s, s); }
  using Node::setPosition;
  // Engine value only (the body's pose written back).
  void updatePosition(const Vec2& position) override;
  void updateRotation(float degrees) override;

  // Body to node, the active animation, then the engine's visit.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;
};

}  // namespace cf

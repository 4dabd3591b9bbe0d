#pragma once
// One bone of a skeleton made in the editor ("LHBone"). Bones form a tree;
// somewhere below the root bone one LHBoneNodes holds the skinned nodes. A
// bone's connections name skinned nodes; whenever the bone moves or turns,
// each connected node is placed and turned so that it keeps the offset and
// angle it had to the bone when it was connected. A root bone property
// animates the whole skeleton.

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"

namespace cf {

class LHBoneNodes;
class LHDictionary;

class LHBone : public Node, public LHNodeProtocol, public LHNodeAnimationProtocol {
 public:
  // Adds itself to `parent` and loads its children, animations and
  // connections; autoreleased, or nullptr.
  static LHBone* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHBone();
  ~LHBone() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isBone() const override { return true; }

  // No parent, or a parent that is not a bone.
  bool isRoot() const;
  LHBone* getRootBone();
  // The first LHBoneNodes below the root bone (depth-first), or nullptr.
  LHBoneNodes* getRootBoneNodes();
  // Places the nodes connected to this bone and to every bone below it;
  // connections by name are made here, on first success.
  void transformConnectedSprites();

  // The engine's setter, then the connected nodes follow.
  void setRotation(float degrees) override;
  void setPosition(const Vec2& position) override;
  using Node::setPosition;

  float getMaxAngle() const { return maxAngle_; }
  float getMinAngle() const { return minAngle_; }
  // A rigid bone takes only rotations from a pose.
  bool isRigid() const { return rigid_; }
  // LHBoneConnection elements; nullptr until the bone is loaded.
  RefArray* getConnections() const { return connections_.get(); }

  // The active animation, then the engine's visit when a renderer is given.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  float maxAngle_ = 0;
  float minAngle_ = 0;
  bool rigid_ = false;
  RefPtr<RefArray> connections_;
};

}  // namespace cf

#pragma once
// The link from a bone to one skinned node: the node's angle and anchor
// position relative to the bone. The node is found by name below the
// skeleton's LHBoneNodes the first time the bone places its nodes; the
// deltas are then taken from the placement at that moment.

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class LHBone;
class LHDictionary;
class Node;

class LHBoneConnection : public Ref {
 public:
  // Autoreleased, or nullptr without a dictionary.
  static LHBoneConnection* createWithDictionary(LHDictionary* dictionary, LHBone* bone);

  LHBoneConnection() = default;
  // "angleDelta", "positionDelta", "nodeName" (when present).
  bool intWithDictionary(LHDictionary* dictionary, LHBone* bone);

  // Both deltas from the current placement of the bone and its node (only
  // when a node is connected).
  void updateDeltas();

  LHBone* getBone() const { return bone_; }
  float getAngleDelta() const { return angleDelta_; }
  // The node's anchor in the bone's own space (relative to its anchor).
  Vec2 getPositionDelta() const { return positionDelta_; }
  const std::string& getNodeName() const { return nodeName_; }
  Node* getConnectedNode() const { return connectedNode_; }
  void setConnectedNode(Node* node) { connectedNode_ = node; }

 private:
  LHBone* bone_ = nullptr;  // not owned; the bone owns the connection
  float angleDelta_ = 0;
  Vec2 positionDelta_;
  std::string nodeName_;
  Node* connectedNode_ = nullptr;  // not owned; a node of the skeleton's container
};

}  // namespace cf

#pragma once
// Couples two existing hinge or slider joints so that one drives the other
// by "gearRatio". It waits (looking again on each visit) until both of
// those joints exist in the world, whatever their order in the document.

#include <string>

#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

class LHGearJointNode : public LHJointNodeOf<LHGearJointNode, nodetype::kGearJoint> {
 public:
  LHGearJointNode();
  bool initWithDictionary(LHDictionary* dictionary, Node* parent) override;
  bool isGearJointNode() const override { return true; }
  bool lateLoading() override;

  // Looks both joint nodes up by unique id: below the parent when that is a
  // document node, otherwise in the scene. Only when both ids are set.
  void findConnectedJoints();
  // The coupled joint nodes, or nullptr while not found or once gone (a
  // stored node counts only while the same lookup still finds it).
  Node* getJointNodeA() const;
  Node* getJointNodeB() const;
  const std::string& getJointAUUID() const { return jointAUUID_; }
  const std::string& getJointBUUID() const { return jointBUUID_; }
  float getRatio() const { return ratio_; }

 protected:
  bool waitingForNodes() const override;
  b2Joint* createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& worldAnchorA, const b2Vec2& worldAnchorB) override;

 private:
  // The Box2D joint of a connected joint node when a gear may use it.
  b2Joint* gearableJoint(Node* jointNode, const std::string& uuid);
  Node* lookUpJointNode(const std::string& uuid) const;

  std::string jointAUUID_;
  std::string jointBUUID_;
  Node* jointNodeA_ = nullptr;
  Node* jointNodeB_ = nullptr;
  float ratio_ = 0;
  bool jointsReady_ = false;
};

}  // namespace cf

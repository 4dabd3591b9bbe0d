/*
 * Renders a joint node as one line of text, from the node's stored ids, its anchors and the state
 * of its Box2D joint. describeJointNode builds the two ends with the same helper, adds the coupled
 * pair for a gear, and closes with jointTypeName. Nodes and joints are read through getters that
 * look them up again, so the text shows what exists at the time of the call.
 */
#include "runtime/physics/LHJointDescription.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "runtime/physics/LHGearJointNode.h"
#include "runtime/physics/LHJointNodeBase.h"

namespace cf {

namespace {

std::string point(Vec2 p) {
  // Six significant digits per number, so 364.0 prints as 364; two such numbers and the
  // punctuation stay well below 64 characters.
  char text[64];
  std::snprintf(text, sizeof text, "{%g,%g}", p.x, p.y);
  return text;
}

std::string end(const char* label, Node* node, const std::string& uuid, Vec2 anchor) {
  std::string name = node ? "\"" + node->getName() + "\"" : "uuid \"" + uuid + "\" (missing)";
  return std::string(label) + " " + name + " at " + point(anchor);
}

}  // namespace

const char* LHJointDescription::jointTypeName(const b2Joint* joint) {
  if (!joint) return "none";
  switch (joint->GetType()) {
    case e_revoluteJoint:
      return "revolute";
    case e_prismaticJoint:
      return "prismatic";
    case e_distanceJoint:
      return "distance";
    case e_pulleyJoint:
      return "pulley";
    case e_mouseJoint:
      return "mouse";
    case e_gearJoint:
      return "gear";
    case e_wheelJoint:
      return "wheel";
    case e_weldJoint:
      return "weld";
    case e_frictionJoint:
      return "friction";
    case e_ropeJoint:
      return "rope";
    case e_motorJoint:
      return "motor";
    default:
      return "unknown";
  }
}

std::string LHJointDescription::describeJointNode(Node* node) {
  // The cast also turns a null node into nullptr, so null gives an empty string too.
  auto* joint = dynamic_cast<LHJointNodeBase*>(node);
  if (!joint) return std::string();
  std::string line = std::string(joint->documentType()) + " " +
                     end("A", joint->getNodeA(), joint->getNodeAUUID(), joint->getAnchorA()) + " " +
                     end("B", joint->getNodeB(), joint->getNodeBUUID(), joint->getAnchorB());
  if (auto* gear = dynamic_cast<LHGearJointNode*>(joint)) {
    auto named = [](Node* n, const std::string& uuid) {
      return n ? "\"" + n->getName() + "\"" : "uuid \"" + uuid + "\" (missing)";
    };
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%g", gear->getRatio());
    line += " couples " + named(gear->getJointNodeA(), gear->getJointAUUID()) + " and " +
            named(gear->getJointNodeB(), gear->getJointBUUID()) + " ratio " + ratio;
  }
  // getJoint checks the world's joint list, so a joint destroyed along with its body reads "none"
  // here.
  return line + " joint: " + jointTypeName(joint->getJoint());
}

}  // namespace cf

#include "runtime/LHNodeTypeRegistry.h"

#include <map>

#include "runtime/LHAsset.h"
#include "runtime/LHBackUINode.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNode.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/camera/LHCamera.h"
#include "runtime/camera/LHParallax.h"
#include "runtime/camera/LHParallaxLayer.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/water/LHGravityArea.h"
#include "runtime/water/LHWater.h"

// Classes of the other runtime folders join the table as soon as their
// headers exist.
#if __has_include("runtime/physics/LHShape.h")
#include "runtime/physics/LHShape.h"
#define CF_HAS_LHSHAPE 1
#endif
#if __has_include("runtime/physics/LHBezier.h")
#include "runtime/physics/LHBezier.h"
#define CF_HAS_LHBEZIER 1
#endif
#if __has_include("runtime/physics/LHRopeJointNode.h")
#include "runtime/physics/LHRopeJointNode.h"
#define CF_HAS_LHROPEJOINTNODE 1
#endif
#if __has_include("runtime/physics/LHRevoluteJointNode.h")
#include "runtime/physics/LHRevoluteJointNode.h"
#define CF_HAS_LHREVOLUTEJOINTNODE 1
#endif
#if __has_include("runtime/physics/LHDistanceJointNode.h")
#include "runtime/physics/LHDistanceJointNode.h"
#define CF_HAS_LHDISTANCEJOINTNODE 1
#endif
#if __has_include("runtime/physics/LHWeldJointNode.h")
#include "runtime/physics/LHWeldJointNode.h"
#define CF_HAS_LHWELDJOINTNODE 1
#endif
#if __has_include("runtime/physics/LHPrismaticJointNode.h")
#include "runtime/physics/LHPrismaticJointNode.h"
#define CF_HAS_LHPRISMATICJOINTNODE 1
#endif
#if __has_include("runtime/physics/LHWheelJointNode.h")
#include "runtime/physics/LHWheelJointNode.h"
#define CF_HAS_LHWHEELJOINTNODE 1
#endif
#if __has_include("runtime/physics/LHPulleyJointNode.h")
#include "runtime/physics/LHPulleyJointNode.h"
#define CF_HAS_LHPULLEYJOINTNODE 1
#endif
#if __has_include("runtime/physics/LHGearJointNode.h")
#include "runtime/physics/LHGearJointNode.h"
#define CF_HAS_LHGEARJOINTNODE 1
#endif
#if __has_include("runtime/animation/LHBone.h")
#include "runtime/animation/LHBone.h"
#define CF_HAS_LHBONE 1
#endif
#if __has_include("runtime/animation/LHBoneNodes.h")
#include "runtime/animation/LHBoneNodes.h"
#define CF_HAS_LHBONENODES 1
#endif

#if __has_include("runtime/physics/LHJointsProtocol.h")
#include "runtime/physics/LHJointsProtocol.h"
#define CF_HAS_LHJOINTSPROTOCOL 1
#endif

namespace cf {

namespace {

// Wraps a class's nodeWithDictionary(dictionary, parent) as a creation
// function.
template <class T>
LHNodeCreationFunction maker() {
  return [](LHDictionary* dictionary, Node* parent) -> Node* {
    return T::nodeWithDictionary(dictionary, parent);
  };
}

std::map<std::string, LHNodeTypeRegistry::Entry> builtInTypes() {
  std::map<std::string, LHNodeTypeRegistry::Entry> t;
  t["LHGameWorldNode"] = {maker<LHGameWorldNode>(), false};
  t["LHBackUINode"] = {maker<LHBackUINode>(), false};
  t["LHUINode"] = {maker<LHUINode>(), false};
  t["LHSprite"] = {maker<LHSprite>(), false};
  t["LHNode"] = {maker<LHNode>(), false};
  t["LHAsset"] = {maker<LHAsset>(), false};
#ifdef CF_HAS_LHBONE
  t["LHBone"] = {maker<LHBone>(), false};
#endif
#ifdef CF_HAS_LHBONENODES
  t["LHBoneNodes"] = {maker<LHBoneNodes>(), false};
#endif
  t["LHCamera"] = {maker<LHCamera>(), false};
#ifdef CF_HAS_LHBEZIER
  t["LHBezier"] = {maker<LHBezier>(), false};
#endif
#ifdef CF_HAS_LHSHAPE
  t["LHTexturedShape"] = {maker<LHShape>(), false};
#endif
  t["LHParallax"] = {maker<LHParallax>(), false};
  t["LHParallaxLayer"] = {maker<LHParallaxLayer>(), false};
  t["LHWaves"] = {maker<LHWater>(), false};
  t["LHAreaGravity"] = {maker<LHGravityArea>(), false};
#ifdef CF_HAS_LHROPEJOINTNODE
  t["LHRopeJoint"] = {maker<LHRopeJointNode>(), true};
#endif
#ifdef CF_HAS_LHREVOLUTEJOINTNODE
  t["LHRevoluteJoint"] = {maker<LHRevoluteJointNode>(), true};
#endif
#ifdef CF_HAS_LHDISTANCEJOINTNODE
  t["LHDistanceJoint"] = {maker<LHDistanceJointNode>(), true};
#endif
#ifdef CF_HAS_LHWELDJOINTNODE
  t["LHWeldJoint"] = {maker<LHWeldJointNode>(), true};
#endif
#ifdef CF_HAS_LHPRISMATICJOINTNODE
  t["LHPrismaticJoint"] = {maker<LHPrismaticJointNode>(), true};
#endif
#ifdef CF_HAS_LHWHEELJOINTNODE
  t["LHWheelJoint"] = {maker<LHWheelJointNode>(), true};
#endif
#ifdef CF_HAS_LHPULLEYJOINTNODE
  t["LHPulleyJoint"] = {maker<LHPulleyJointNode>(), true};
#endif
#ifdef CF_HAS_LHGEARJOINTNODE
  t["LHGearJoint"] = {maker<LHGearJointNode>(), true};
#endif
  return t;
}

std::map<std::string, LHNodeTypeRegistry::Entry>& table() {
  static std::map<std::string, LHNodeTypeRegistry::Entry> types = builtInTypes();
  return types;
}

std::function<bool(Node*)>& jointTest() {
  static std::function<bool(Node*)> test;
  return test;
}

}  // namespace

void LHNodeTypeRegistry::registerNodeType(const std::string& nodeType,
                                          LHNodeCreationFunction create, bool isJoint) {
  if (create)
    table()[nodeType] = {std::move(create), isJoint};
  else
    table().erase(nodeType);
}

const LHNodeTypeRegistry::Entry* LHNodeTypeRegistry::find(const std::string& nodeType) {
  auto it = table().find(nodeType);
  return it == table().end() ? nullptr : &it->second;
}

bool LHNodeTypeRegistry::isJointType(const std::string& nodeType) {
  const Entry* entry = find(nodeType);
  return entry && entry->isJoint;
}

void LHNodeTypeRegistry::setJointTest(std::function<bool(Node*)> test) {
  jointTest() = std::move(test);
}

bool LHNodeTypeRegistry::isJointNode(Node* node, const std::string& nodeType) {
  if (!node) return false;
  if (jointTest()) return jointTest()(node);
#ifdef CF_HAS_LHJOINTSPROTOCOL
  if (dynamic_cast<LHJointsProtocol*>(node)) return true;
#endif
  return isJointType(nodeType);
}

}  // namespace cf

// Every node type a scene document may name has a class behind it; a kind
// missing from the table would load as "UNKNOWN NODE TYPE" without any other
// sign.

#include <gtest/gtest.h>

#include <string>

#include "runtime/LHNodeTypeRegistry.h"

namespace cf {
namespace {

struct Kind {
  const char* nodeType;
  bool isJoint;
};

constexpr Kind kDocumentNodeTypes[] = {
    {"LHGameWorldNode", false}, {"LHBackUINode", false},    {"LHUINode", false},
    {"LHSprite", false},        {"LHBone", false},          {"LHNode", false},
    {"LHBoneNodes", false},     {"LHCamera", false},        {"LHBezier", false},
    {"LHTexturedShape", false}, {"LHAsset", false},         {"LHParallax", false},
    {"LHParallaxLayer", false}, {"LHWaves", false},         {"LHAreaGravity", false},
    {"LHRopeJoint", true},      {"LHRevoluteJoint", true},  {"LHDistanceJoint", true},
    {"LHWeldJoint", true},      {"LHPrismaticJoint", true}, {"LHWheelJoint", true},
    {"LHPulleyJoint", true},    {"LHGearJoint", true},
};

TEST(NodeTypeTable, EveryDocumentNodeTypeIsRegisteredWithItsJointFlag) {
  for (const Kind& kind : kDocumentNodeTypes) {
    SCOPED_TRACE(kind.nodeType);
    const LHNodeTypeRegistry::Entry* entry = LHNodeTypeRegistry::find(kind.nodeType);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->create);
    EXPECT_EQ(entry->isJoint, kind.isJoint);
  }
  EXPECT_EQ(LHNodeTypeRegistry::find("LHNoSuchKind"), nullptr);
}

// The factory asks for runs of one type: what it finds follows every change
// to the table made in between.
TEST(NodeTypeTable, LookupsFollowRegistrations) {
  const std::string type = "LHTestOnlyKind";
  LHNodeCreationFunction made = [](LHDictionary*, Node*) -> Node* { return nullptr; };
  LHNodeTypeRegistry::registerNodeType(type, made);
  const LHNodeTypeRegistry::Entry* first = LHNodeTypeRegistry::find(type);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isJoint);
  LHNodeTypeRegistry::registerNodeType(type, made, true);
  ASSERT_NE(LHNodeTypeRegistry::find(type), nullptr);
  EXPECT_TRUE(LHNodeTypeRegistry::find(type)->isJoint);
  LHNodeTypeRegistry::registerNodeType(type, nullptr);
  EXPECT_EQ(LHNodeTypeRegistry::find(type), nullptr);
  EXPECT_NE(LHNodeTypeRegistry::find("LHNode"), nullptr);
  EXPECT_EQ(LHNodeTypeRegistry::find(type), nullptr);
}

}  // namespace
}  // namespace cf

// Path, vector and rectangle helpers, typed conversion, and transforms along
// a node's ancestors.
#include <gtest/gtest.h>

#include <optional>

#include "engine/data/Plist.h"
#include "engine/scene/Node.h"
#include "runtime/LHNodeTransform.h"
#include "runtime/LHUtils.h"
#include "runtime/LHValue.h"

namespace cf {
namespace {

// The slash belongs to the part before it, except that a trailing slash stays with the last
// component: "a/b/" splits into "a/" and "b/". In each row the rest followed by the last component
// gives the path back, so callers can join the two without adding a separator.
TEST(LHUtilsPaths, LastComponentAndItsRemoval) {
  struct Case {
    std::string path, last, rest;
  } cases[] = {
      {"Publish/MainMenu.lhplist", "MainMenu.lhplist", "Publish/"},
      {"a/b/", "b/", "a/"},
      {"file.png", "file.png", ""},
      {"/", "", "/"},
      {"", "", ""},
      {"/abs/x", "x", "/abs/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LHUtils::getLastPathComponent(c.path), c.last) << c.path;
    EXPECT_EQ(LHUtils::removeLastPathComponent(c.path), c.rest) << c.path;
  }
}

// The parts join as folder, suffix, slash, file name. The slash is added even when the suffix is
// empty, which is why "Publish/" with no suffix gives "Publish//Shapes.png".
TEST(LHUtilsPaths, ImagePathIsPlainConcatenation) {
  EXPECT_EQ(LHUtils::getImagePathWithFilename("Shapes.png", "Publish/", "hd"),
            "Publish/hd/Shapes.png");
  EXPECT_EQ(LHUtils::getImagePathWithFilename("Shapes.png", "Publish/", ""), "Publish//Shapes.png");
  // Recognising a path made of the three parts, without making it.
  struct Case {
    const char* path;
    bool made;
  } cases[] = {
      {"Publish/hd/Shapes.png", true},  {"Publish/hd/Shapes.pn", false},
      {"Publish/hdShapes.png", false},  {"Publish/hd/Shapes.pngx", false},
      {"Publish/sd/Shapes.png", false}, {"Publish/hd-Shapes.png", false},
      {"Publish/hd/Shapez.png", false}, {"", false},
  };
  // The rejected paths are near misses: one character short or long, another suffix of the same
  // length, the slash missing or replaced, one letter changed in the name. A check of length
  // alone, or of the ending alone, would let some of them through.
  for (const Case& c : cases)
    EXPECT_EQ(LHUtils::isImagePathWithFilename(c.path, "Shapes.png", "Publish/", "hd"), c.made)
        << c.path;
  // With an empty suffix the added slash is the one separator between folder and file, so here the
  // folder comes without its own.
  EXPECT_TRUE(LHUtils::isImagePathWithFilename("a/b/c.png", "c.png", "a/b", ""));
}

TEST(LHUtilsGeometry, SegmentIntersection) {
  struct Case {
    Vec2 a1, a2, b1, b2;
    std::optional<Vec2> expected;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, Vec2(5, 5)},
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}, std::nullopt},   // parallel
      {{0, 0}, {1, 0}, {2, -1}, {2, 1}, std::nullopt},  // beyond the first segment
      {{0, 0}, {4, 0}, {4, 0}, {4, 3}, Vec2(4, 0)},     // meeting at an end point
  };
  for (const Case& c : cases) {
    LHValue* v = LHUtils::LHLinesIntersection(c.a1, c.a2, c.b1, c.b2);
    // A null result means no crossing. Comparing that first, with an assertion that stops the
    // test, keeps the code below from reading an empty expected point.
    ASSERT_EQ(v != nullptr, c.expected.has_value());
    if (v) {
      EXPECT_TRUE(v->getPoint().fuzzyEquals(*c.expected, 1e-5f));
    }
  }
  // A level swipe across a slanting rope segment: in single precision the
  // crossing lands a rounding step off the level line, and still counts.
  LHValue* level =
      LHUtils::LHLinesIntersection({300.1f, 521.6f}, {450.7f, 430.3f}, {0, 501.3f}, {1136, 501.3f});
  ASSERT_NE(level, nullptr);
  // The first segment falls 91.3 over 150.6 across. It must fall 20.3 to reach 501.3, a fraction
  // of about 0.2223, which puts x at 300.1 + 33.485 = 333.585.
  EXPECT_NEAR(level->getPoint().x, 333.585f, 1e-2f);
  EXPECT_NEAR(level->getPoint().y, 501.3f, 1e-3f);
}

TEST(LHUtilsGeometry, AnglesRectsAndVectors) {
  struct Case {
    double in, out;
  } angles[] = {{-90, 270}, {720, 0}, {359.5, 359.5}, {-720, 0}, {45, 45}};
  // Angles fold into the range from 0 up to but not including 360: -90 becomes 270, and whole
  // turns in either direction become 0.
  for (const Case& c : angles) EXPECT_DOUBLE_EQ(LHUtils::LHNormalAbsoluteAngleDegrees(c.in), c.out);

  // Touching counts as overlap: one rectangle ends at x = 10 where the other starts. The two
  // failing cases below leave a gap of 0.5 in x and of 1 in y.
  EXPECT_TRUE(LHUtils::LHRectOverlapsRect(Rect(0, 0, 10, 10), Rect(10, 0, 5, 5)));  // shared edge
  EXPECT_TRUE(LHUtils::LHRectOverlapsRect(Rect(0, 0, 10, 10), Rect(2, 2, 1, 1)));
  EXPECT_FALSE(LHUtils::LHRectOverlapsRect(Rect(0, 0, 10, 10), Rect(10.5f, 0, 5, 5)));
  EXPECT_FALSE(LHUtils::LHRectOverlapsRect(Rect(0, 11, 10, 10), Rect(0, 0, 10, 10)));

  EXPECT_FLOAT_EQ(LHUtils::LHPointLength(Vec2(3, 4)), 5);
  // The length is 5, so the components become 3/5 and 4/5.
  EXPECT_EQ(LHUtils::LHPointNormalize(Vec2(3, 4)), Vec2(0.6f, 0.8f));
  EXPECT_EQ(LHUtils::LHPointScaled(Vec2(1, -2), 3), Vec2(3, -6));
  // The lower bound may be drawn but the upper may not. The draws are random, so the loop samples
  // the range and does not prove it.
  for (int i = 0; i < 100; ++i) {
    float r = LHUtils::LHRandomFloat(2, 5);
    EXPECT_GE(r, 2);
    EXPECT_LT(r, 5);
  }
}

TEST(LHUtilsConversion, DocumentToTypedMap) {
  RefPtr<RefDictionary> d = plist::readDictionaryFromString(
      "<plist><dict><key>n</key><real>1.5</real><key>b</key><true/>"
      "<key>list</key><array><string>{1,2}</string><dict><key>k</key><string>v</string></dict>"
      "</array></dict></plist>");
  ASSERT_TRUE(d);
  // Nested dictionaries and arrays are converted too, so the result can be read all the way down
  // through typed values.
  ValueMap m = LHUtils::Dictionary_To_ValueMap(d.get());
  // Leaves stay texts; readers parse them.
  EXPECT_EQ(m.at("n").getType(), Value::Type::STRING);
  EXPECT_EQ(m.at("n").asString(), "1.5");
  EXPECT_EQ(m.at("b").asString(), "true");
  const ValueVector& list = m.at("list").asValueVector();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].asString(), "{1,2}");
  EXPECT_EQ(list[1].asValueMap().at("k").asString(), "v");
  // A null dictionary reads as an empty map, so a caller may pass on the result of a failed lookup
  // unchecked.
  EXPECT_TRUE(LHUtils::Dictionary_To_ValueMap(nullptr).empty());
}

TEST(LHNodeTransformTest, AnglesAndScalesAlongAncestors) {
  RefPtr<Node> root = Node::create();
  Node* parent = Node::create();
  Node* child = Node::create();
  root->addChild(parent);
  parent->addChild(child);
  parent->setRotation(15);
  root->setRotation(10);
  parent->setScale(2, 3);

  // The rotations of the ancestors add to the given angle: 30 + 15 from the parent + 10 from the
  // root = 55. The inverse subtracts the same 25.
  EXPECT_FLOAT_EQ(LHNodeTransform::globalAngleFromLocalAngle(child, 30), 55);
  EXPECT_FLOAT_EQ(LHNodeTransform::localAngleFromGlobalAngle(child, 55), 30);
  // Going to global and back must return the same number, not merely an equivalent angle: -170
  // becomes -145 and then -170 again, with no folding into 0 to 360.
  for (float a : {0.0f, 30.0f, -170.0f})
    EXPECT_FLOAT_EQ(LHNodeTransform::localAngleFromGlobalAngle(
                        child, LHNodeTransform::globalAngleFromLocalAngle(child, a)),
                    a);
  // Scales multiply per axis, so (1, 1) becomes (2, 3) under the parent's scale; the way back
  // divides.
  EXPECT_EQ(LHNodeTransform::convertToWorldScale(child, Vec2(1, 1)), Vec2(2, 3));
  EXPECT_EQ(LHNodeTransform::convertToNodeScale(child, Vec2(2, 3)), Vec2(1, 1));
}

TEST(LHNodeTransformTest, WorldAngleFollowsEngineRotationAndMirroring) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setRotation(15);
  EXPECT_NEAR(LHNodeTransform::convertToWorldAngle(child, 30), 45, 1e-3);
  EXPECT_NEAR(LHNodeTransform::convertToNodeAngle(child, 45), 30, 1e-3);
  // The rotation is cleared so that the mirroring acts alone. Flipping x turns a direction of 30
  // degrees into 180 - 30 = 150, which a plain sum of rotations would miss.
  parent->setRotation(0);
  parent->setScaleX(-1);
  EXPECT_NEAR(LHNodeTransform::convertToWorldAngle(child, 30), 150, 1e-3);
}

TEST(LHNodeTransformTest, UnitForGlobalPosition) {
  RefPtr<Node> node = Node::create();
  node->setContentSize(Size(100, 50));
  node->setPosition(Vec2(200, 100));
  // The node's lower-left corner is at its position (anchor 0,0).
  EXPECT_EQ(LHNodeTransform::unitForGlobalPosition(node.get(), Vec2(200, 100)), Vec2(0.5f, 0.5f));
  // The unit is the offset inside the node divided by its size, plus one half. Here the offset is
  // (50, 25) in a 100 by 50 node, so both parts are 0.5 + 0.5 = 1; the lower-left corner gives 0.5
  // rather than 0.
  EXPECT_EQ(LHNodeTransform::unitForGlobalPosition(node.get(), Vec2(250, 125)), Vec2(1, 1));
}

}  // namespace
}  // namespace cf

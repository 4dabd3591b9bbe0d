// The level's rules over a world built here: a Box2D world stepped at 1/60,
// plain document nodes for the shapes, outlines, stars and slots, and no
// director, HUD or built content. Node positions are in points, 32 to the
// metre, all in one space (no parents).

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Collections.h"
#include "game/LevelRules.h"
#include "game/Utility.h"
#include "runtime/LHArray.h"
#include "runtime/LHNode.h"
#include "runtime/LHNodeTypeNames.h"

namespace cf {
namespace {

constexpr float kPointsPerMetre = 32;

class LevelRulesTest : public ::testing::Test {
 protected:
  LevelRulesTest() : rules_([this](Node* node) { return bodyOf(node); }) {
    b2BodyDef def;
    b2Body* ground = world_.CreateBody(&def);
    b2PolygonShape plank;
    plank.SetAsBox(20, 0.5f, {0, -0.5f}, 0);  // top at y 0
    ground->CreateFixture(&plank, 0);
  }

  b2Body* bodyOf(Node* node) const {
    auto it = bodies_.find(node);
    return it == bodies_.end() ? nullptr : it->second;
  }

  // A node named `name` at `at` (points), optionally tagged, kept alive here.
  LHNode* node(const std::string& name, Vec2 at, Size size = {64, 64},
               std::vector<std::string> tags = {}) {
    RefPtr<LHNode> n = LHNode::createWithName(name);
    n->setPosition(at);
    n->setContentSize(size);
    RefPtr<RefArray> list = RefArray::create();
    for (const std::string& t : tags) list->addObject(RefString::create(t));
    n->setTags(LHArray::cast(list.get()));
    nodes_.push_back(n);
    return n.get();
  }
  // A 1 m box shape falling from `at`, placed with `points` to score.
  Node* drop(const std::string& name, Vec2 at, int points) {
    Node* shape = node(name, at, {32, 32});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {at.x / kPointsPerMetre, at.y / kPointsPerMetre};
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&box, 1);
    bodies_[shape] = body;
    rules_.placed.push_back({shape, points, nullptr});
    return shape;
  }
  // Steps the world and moves each shape's node to its body.
  void run(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      world_.Step(1.0f / 60, 8, 3);
      for (auto& [shape, body] : bodies_)
        shape->setPosition(body->GetPosition().x * kPointsPerMetre,
                           body->GetPosition().y * kPointsPerMetre);
    }
  }

  b2World world_{{0, -10}};
  std::map<Node*, b2Body*> bodies_;
  std::vector<RefPtr<Node>> nodes_;
  LevelRules rules_;
};

TEST_F(LevelRulesTest, AShapeSettlesWhenItSleepsOrRestsSlowlyUnderWater) {
  Node* box = drop("shapeBox", {0, 100}, 1000);
  EXPECT_FALSE(rules_.hasSettled(box)) << "falling";
  run(0.5);
  EXPECT_FALSE(rules_.hasSettled(box)) << "landed but still awake";
  run(3);
  ASSERT_FALSE(bodyOf(box)->IsAwake());
  EXPECT_TRUE(rules_.hasSettled(box));

  // Awake but slow: settled only below the water level, and only below the
  // rest speed in both directions.
  Node* water = node("waterLevel", {0, 200});
  struct Case {
    float waterY;
    b2Vec2 velocity;
    bool settled;
  };
  const Case cases[] = {
      {200, {0.005f, -0.005f}, true}, {200, {0.01f, 0}, false}, {200, {0, -0.02f}, false},
      {10, {0.005f, 0}, false},       {200, {NAN, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waterY);
    water->setPositionY(c.waterY);
    bodyOf(box)->SetAwake(true);
    bodyOf(box)->SetLinearVelocity(c.velocity);
    EXPECT_FALSE(rules_.hasSettled(box)) << "no water level known yet";
    rules_.waterLevel = water;
    EXPECT_EQ(rules_.hasSettled(box), c.settled);
    rules_.waterLevel = nullptr;
  }

  Node* bodiless = node("shapeBox2", {0, 10});
  rules_.placed.push_back({bodiless, 1000, nullptr});
  EXPECT_FALSE(rules_.hasSettled(bodiless)) << "a shape without a body never settles";
}

TEST_F(LevelRulesTest, EachShapeScoresOnceAtRestMultipliedOnlyByItsOwnOutline) {
  // Outlines 64 points wide around x = 0 (box, TAG_5) and x = 200 (triangle, TAG_3).
  rules_.zones.box = node("shapeBoxEmpty", {0, 16}, {64, 64}, {"TAG_5"});
  rules_.zones.triangle = node("shapeTriangleEmpty", {200, 16}, {64, 64}, {"TAG_3"});
  struct Case {
    const char* name;
    float x;
    int points;  // once at rest
    bool multiplied;
  };
  const Case cases[] = {
      {"shapeBox", -16, 5000, true},            // in its TAG_5 outline
      {"shapeBoxRight", 400, 1000, false},    // outside it
      {"shapeTriangle", 200, 4500, true},     // in its TAG_3 outline
      {"shapeTriangleLeft", 16, 1500, false},  // in the box's outline
  };
  for (const Case& c : cases)
    drop(c.name, {c.x, 40}, Utility::GetInstance()->ShapeScoreOfName(c.name));
  EXPECT_TRUE(rules_.scoreSettled().empty()) << "nothing scores in the air";
  run(4);
  const std::vector<ScoredShape> scored = rules_.scoreSettled();
  ASSERT_EQ(scored.size(), std::size(cases));
  for (std::size_t i = 0; i < scored.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(scored[i].shape, &rules_.placed[i]);
    EXPECT_EQ(scored[i].points, cases[i].points);
    EXPECT_EQ(scored[i].zone != nullptr, cases[i].multiplied);
    EXPECT_EQ(rules_.placed[i].pendingScore, 0);
  }
  EXPECT_TRUE(rules_.scoreSettled().empty()) << "a shape scores once";
}

TEST_F(LevelRulesTest, StarsCountStarNodesAndDarkStarsInASlot) {
  rules_.stars = {node("star_gray", {-300, 0})};
  Node* slot = node("slot", {0, 16}, {64, 64});
  rules_.starSlots = {node("farSlot", {500, 16}, {64, 64}), slot};
  Node* inSlot = drop("shapeStarFilled", {0, 40}, 0);
  Node* outside = drop("shapeStarFilledB", {200, 40}, 0);
  rules_.darkStars = {inSlot, outside};
  run(2);
  StarCount count = rules_.countStars();
  EXPECT_EQ(count.stars, 2);
  ASSERT_EQ(count.darkStars.size(), 2u);
  EXPECT_EQ(count.darkStars[0].star, inSlot);
  EXPECT_EQ(count.darkStars[0].slot, slot);
  EXPECT_EQ(count.darkStars[1].slot, nullptr);

  bodyOf(inSlot)->SetTransform({10, 1}, 0);  // knocked out of its slot
  run(0.1f);
  EXPECT_EQ(rules_.countStars().stars, 1) << "a star that leaves its slot is lost again";
}

TEST_F(LevelRulesTest, ClearedOnceNothingIsQueuedAndEveryShapeSleeps) {
  EXPECT_TRUE(rules_.isCleared(0)) << "nothing placed, nothing queued";
  EXPECT_FALSE(rules_.isCleared(1));
  Node* box = drop("shapeBox", {0, 60}, 1000);
  drop("shapeBox2", {100, 60}, 1000);
  EXPECT_FALSE(rules_.isCleared(0));
  run(4);
  EXPECT_TRUE(rules_.isCleared(0));
  EXPECT_FALSE(rules_.isCleared(1)) << "shapes still to drop";
  bodyOf(box)->ApplyLinearImpulseToCenter({0, 5}, true);
  EXPECT_FALSE(rules_.isCleared(0)) << "one shape woken";
  bodies_.erase(box);
  EXPECT_FALSE(rules_.isCleared(0)) << "a placed shape without a body holds it up";
}

TEST_F(LevelRulesTest, AShapeAtTheBoundaryOrAClockRunOutWithShapesLeftLoses) {
  Node* shape = node("shapeBox", {});
  Node* other = node("shapeTriangle", {});
  Node* platform = node("plank", {});
  Node* boundary = node(nodetype::kBottomBoundary, {});
  EXPECT_EQ(LevelRules::shapeAtBoundary(shape, boundary), shape);
  EXPECT_EQ(LevelRules::shapeAtBoundary(boundary, shape), shape);
  EXPECT_EQ(LevelRules::shapeAtBoundary(shape, other), nullptr);
  EXPECT_EQ(LevelRules::shapeAtBoundary(platform, boundary), nullptr);
  EXPECT_EQ(LevelRules::shapeAtBoundary(shape, nullptr), nullptr);

  EXPECT_TRUE(LevelRules::isOutOfTime(0, 1));
  EXPECT_FALSE(LevelRules::isOutOfTime(0, 0)) << "the countdown decides an emptied queue";
  EXPECT_FALSE(LevelRules::isOutOfTime(1, 3));
}

}  // namespace
}  // namespace cf

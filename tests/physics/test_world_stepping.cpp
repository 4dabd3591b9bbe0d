// Fixed sub-stepping of the game world layer and its guard during loading.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Director.h"
#include "runtime/LHNodeTypeRegistry.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "tests/physics/PhysicsTestSupport.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/ScopedDirector.h"
#include "tests/support/ScopedRegistrations.h"

namespace cf::test {
namespace {

// Frame time is divided into sub-steps by the game world layer, and these tests check that split,
// the clearing of forces, the defaults and the guard against moves during loading. The first ones
// use a bare layer made without a dictionary or parent and call step themselves. The later ones
// load a scene, and the last lets the director drive it, which covers the path from frame to body
// to node position.
struct SubStepCase {
  float dt;
  std::vector<float> subSteps;
};
// Names the case by its frame length in the test list.
void PrintTo(const SubStepCase& c, std::ostream* os) {
  *os << "dt=" << c.dt;
}

class SubSteps : public ::testing::TestWithParam<SubStepCase> {};

TEST_P(SubSteps, SplitsTheFrameIntoFixedSubStepsFoldingTheShortRemainder) {
  RefPtr<LHGameWorldNode> layer(LHGameWorldNode::nodeWithDictionary(nullptr, nullptr));
  ASSERT_TRUE(layer);
  // Asks for the world before stepping, as the layer is otherwise bare and has no bodies.
  layer->getBox2dWorld();
  std::vector<float> seen;
  layer->setSubStepObserver([&](float sub) { seen.push_back(sub); });
  layer->step(GetParam().dt);
  // The sizes must match before the loop, which indexes both lists with the same i.
  ASSERT_EQ(seen.size(), GetParam().subSteps.size());
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_NEAR(seen[i], GetParam().subSteps[i], 1e-6f) << "sub-step " << i;
}

// With the defaults, a step is 0.008333, the minimum 0.001667 and the limit two. For 0.0175, one
// step leaves 0.009167; a second would leave 0.000833, under the minimum, so it is folded in and
// the last sub-step is 0.009167. For 0.05, two steps use up the limit and the remaining 0.0333 is
// dropped.
INSTANTIATE_TEST_SUITE_P(Table, SubSteps,
                         ::testing::Values(SubStepCase{0.005f, {0.005f}},
                                           SubStepCase{0.009f, {0.009f}},
                                           SubStepCase{0.0175f, {1.0f / 120, 0.0091667f}},
                                           SubStepCase{0.05f, {1.0f / 120, 1.0f / 120}},
                                           SubStepCase{0.0f, {}}));

TEST(WorldStepping, ForcesAreClearedEvenWhenNoSubStepRuns) {
  RefPtr<LHGameWorldNode> layer(LHGameWorldNode::nodeWithDictionary(nullptr, nullptr));
  b2World* world = layer->getBox2dWorld();
  EXPECT_EQ(world, layer->getBox2dWorld());  // created once
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* body = world->CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  body->CreateFixture(&box, 1.0f);
  // The box is 1 m by 1 m with density 1, so its mass is 1 kg. If the force survived, the 1/60 s
  // step below would give it 100 / 60 = 1.67 m/s.
  body->ApplyForceToCenter(b2Vec2(100, 0), true);
  layer->step(0);
  // Steps Box2D directly, past the layer, so a force left over from step(0) would show up as
  // velocity.
  world->Step(1.0f / 60, 8, 8);
  EXPECT_EQ(body->GetLinearVelocity().x, 0.0f);
}

// The sub-step table above relies on these defaults; changing one means working out its expected
// lengths again.
TEST(WorldStepping, DefaultsAndGravity) {
  RefPtr<LHGameWorldNode> layer(LHGameWorldNode::nodeWithDictionary(nullptr, nullptr));
  EXPECT_FLOAT_EQ(layer->getFixedTimeStep(), 1.0f / 120);
  EXPECT_FLOAT_EQ(layer->getMinimumTimeStep(), 1.0f / 600);
  EXPECT_EQ(layer->getVelocityIterations(), 8);
  EXPECT_EQ(layer->getPositionIterations(), 8);
  EXPECT_EQ(layer->getMaxSteps(), 2);
  EXPECT_EQ(layer->getGravity(), Vec2(0, 0));
  layer->setGravity(Vec2(0, -9.5f));
  EXPECT_EQ(layer->getGravity(), Vec2(0, -9.5f));
}

TEST(WorldStepping, LoadingIgnoresWorldMovesAndUniformZooms) {
  RefPtr<RecordingScene> scene;
  {
    // The creator runs in the middle of loading with the game world node as parent, and returns
    // null so that no node is added. The inner block ends the registration once the scene has
    // loaded.
    test::ScopedNodeType mover("TestWorldMover", [](LHDictionary*, Node* parent) {
      parent->setPosition(Vec2(100, 50));
      parent->setScale(2.0f);
      parent->setScaleY(3.0f);  // per-axis setters are not guarded
      return static_cast<Node*>(nullptr);
    });
    scene = loadScene("loading.lhplist");
  }
  ASSERT_TRUE(scene);
  LHGameWorldNode* layer = scene->getGameWorldNode();
  EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
  EXPECT_EQ(layer->getScaleX(), 1.0f);
  // The uniform zoom to 2 was ignored, leaving x at 1, while the later setScaleY(3) went through.
  EXPECT_EQ(layer->getScaleY(), 3.0f);
  // The body of a node loaded after the attempted move sits where it was placed.
  b2Body* body = bodyOf(scene.get(), "late");
  ASSERT_TRUE(body);
  // 512 points at 32 per metre is 16 m; the attempted 100 point move would amount to 3.125 m.
  EXPECT_NEAR(body->GetPosition().x, 512.0f / 32, 1e-4f);
  // The same setters work once loading is over, so the guard is not permanent.
  layer->setPosition(Vec2(10, 20));
  layer->setScale(1.5f);
  EXPECT_EQ(layer->getPosition(), Vec2(10, 20));
  EXPECT_EQ(layer->getScaleX(), 1.5f);
}

TEST(WorldStepping, OnStageTheDirectorStepsTheWorldAndNodesFollowTheirBodies) {
  auto scene = loadScene("contacts.lhplist");
  ASSERT_TRUE(scene);
  Node* box = nodeNamed(scene.get(), "boxA");
  const float startY = box->getPosition().y;
  // Declared after the scene, so it is destroyed first, while the scene is still held.
  ScopedDirector onStage;
  Director::getInstance()->runWithScene(scene.get());
  runFrames(30);
  b2Body* body = bodyOf(scene.get(), "boxA");
  // Half a second of free fall at 10 m/s² is 1.25 m, 40 points.
  EXPECT_NEAR(startY - box->getPosition().y, 40.0f + 16.0f, 4.0f);  // + the anchor offset
  // The body's position is the box's centre and the node's its lower edge, half of 32 points
  // apart.
  EXPECT_NEAR(body->GetPosition().y * 32 - 16, box->getPosition().y, 0.5f);
}

}  // namespace
}  // namespace cf::test

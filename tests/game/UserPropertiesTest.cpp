// The game's user-property classes, registered as the app does and filled by
// the real document loader (user_properties.lhplist).

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "game/GameUserProperties.h"
#include "game/LevelPos.h"
#include "game/MovingCircleDelay.h"
#include "game/WaterFlow.h"
#include "game/WaterProperties.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/LHScene.h"
#include "tests/support/FixtureScene.h"

namespace cf {
namespace {

// Loads a small document through the fixture base class and reads back the property objects that
// the loader attached to its nodes. The constructor registers the property classes, and
// property<T>() then turns a node name into a typed object whose fields the test compares. A last
// node, with a class name nobody registered, shows that loading still yields the node but no
// property.
class UserPropertiesTest : public test::FixtureSceneTest {
 protected:
  UserPropertiesTest() : FixtureSceneTest("game", "user_properties.lhplist") {
    // The base constructor has already run here, but gtest has not yet called SetUp.
    RegisterGameUserProperties();
  }
  template <class T>
  T* property(const char* name) {
    // A null at any step, or a property of another class, ends as nullptr, so callers assert
    // before reading fields.
    Node* n = node(name);
    LHNodeProtocol* p = n ? LHNodeProtocol::LHGetNodeProtocol(n) : nullptr;
    return p ? dynamic_cast<T*>(p->getUserProperty()) : nullptr;
  }
};

TEST_F(UserPropertiesTest, DocumentsFillOnlyTheKeysTheyHold) {
  auto* pos = property<LevelPos>("levelButton");
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->getClassName(), "LevelPos");
  EXPECT_EQ(pos->levelNo, 7.0f);
  EXPECT_EQ(pos->getNode(), scene_->getChildNodeWithName("levelButton"));

  auto* pump = property<WaterFlow>("pump");
  ASSERT_NE(pump, nullptr);
  EXPECT_EQ(pump->gravityAreaName, "pumpArea");
  EXPECT_EQ(pump->directionX, 0.0f);
  EXPECT_EQ(pump->directionY, 0.0f);
  EXPECT_FALSE(pump->continuous) << "no \"Continous\" key: flows only with the pump";

  auto* flow = property<WaterFlow>("flow");
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->directionX, -1.5f);
  EXPECT_EQ(flow->directionY, 2.0f);
  EXPECT_TRUE(flow->continuous);
  EXPECT_EQ(flow->gravityAreaName, "");

  auto* delay = property<MovingCircleDelay>("circle");
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->delay, 2.5f);

  auto* water = property<WaterProperties>("water");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->velocityX, 0.0f);
  EXPECT_EQ(water->velocityY, 3.0f);

  // Fetched without property<T>(), whose nullptr could also mean a missing node; here the node
  // must exist.
  Node* stranger = scene_->getChildNodeWithName("stranger");
  ASSERT_NE(stranger, nullptr);
  EXPECT_EQ(LHNodeProtocol::LHGetNodeProtocol(stranger)->getUserProperty(), nullptr)
      << "an unknown class name gives no property";
}

}  // namespace
}  // namespace cf

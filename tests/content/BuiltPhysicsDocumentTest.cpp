// The built yard of physics nodes loads through the real loader with every
// joint made, bodies on its shape and bezier, and a rope a swipe can cut.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "engine/input/Touch.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHJointNodeBase.h"
#include "runtime/physics/LHPhysicsProtocol.h"
#include "runtime/physics/LHRopeJointNode.h"
#include "tests/support/HeadlessStart.h"

namespace cf {
namespace {

TEST(BuiltPhysicsDocument, RopeYardMakesEveryJointAndCutsItsRope) {
  ASSERT_TRUE(cf::test::startHeadless(1136, 640, CF_TEST_RESOURCES));
  RefPtr<LHScene> scene = LHScene::createWithContentOfFile("Publish/RopeYard.lhplist");
  ASSERT_TRUE(scene);
  AutoreleasePool::getInstance()->clear();
  for (const char* name : {"Nails", "CrateRope", "Arm", "AxleA", "AxleB", "Mesh"}) {
    auto* joint = dynamic_cast<LHJointNodeBase*>(scene->getChildNodeWithName(name));
    ASSERT_NE(joint, nullptr) << name;
    EXPECT_NE(joint->getJoint(), nullptr) << name;
  }
  for (const char* name : {"Ramp", "Hill"})
    EXPECT_NE(LHPhysicsProtocol::LHGetBox2dBody(scene->getChildNodeWithName(name)), nullptr)
        << name;

  auto frame = [&] {
    scene->getGameWorldNode()->step(1.0f / 60.0f);
    scene->visit(nullptr, AffineTransform::IDENTITY(), 0);
  };
  for (int i = 0; i < 30; ++i) frame();
  auto* rope = dynamic_cast<LHRopeJointNode*>(scene->getChildNodeWithName("CrateRope"));
  ASSERT_NE(rope, nullptr);
  ASSERT_NE(rope->getWholeDrawNode(), nullptr);
  // A level swipe right across the yard, between the beam and the ramp.
  RefPtr<Touch> down = RefPtr<Touch>::adopt(new Touch());
  RefPtr<Touch> up = RefPtr<Touch>::adopt(new Touch());
  const Vec2 beam = rope->convertToWorldSpaceAR(rope->getAnchorA());
  const Vec2 crate = rope->convertToWorldSpaceAR(rope->getAnchorB());
  const float y = (beam.y + crate.y) / 2;
  down->setTouchInfo(0, Vec2(0, y));
  up->setTouchInfo(0, Vec2(1136, y));
  scene->onTouchesBegan({down.get()}, nullptr);
  scene->onTouchesEnded({up.get()}, nullptr);
  EXPECT_TRUE(rope->isCut());
  for (int i = 0; i < 30; ++i) frame();
  scene = nullptr;
  AutoreleasePool::getInstance()->clear();
}

}  // namespace
}  // namespace cf

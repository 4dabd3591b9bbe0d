// Properties from the document: descendants' tracks with subproperties,
// unknown types, the key frame list, and every class named by its type.
#include <gtest/gtest.h>

#include <typeinfo>

#include "AnimationTestSupport.h"
#include "runtime/LHNode.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHAnimationProperty.h"
#include "runtime/animation/LHBoneFrame.h"
#include "runtime/animation/LHCameraActivateProperty.h"
#include "runtime/animation/LHChildrenSpriteFramesProperty.h"
#include "runtime/animation/LHFrame.h"
#include "runtime/animation/LHRootBoneProperty.h"
#include "runtime/animation/LHRotationFrame.h"
#include "runtime/animation/LHTrackProperties.h"
#include "tests/support/LogCapture.h"

namespace cf {
namespace {

using namespace animtest;

// Checks what loading makes of the animation properties in a document. Each test gets the timeline
// scene afresh and looks up a node by name, then its animation by name. From there it inspects the
// loaded properties, poses the animation with setCurrentFrame, or passes a hand-built dictionary
// to the same createWithDictionary factories. The raw pointers that find and the lookups return
// are used only while the scene member holds the tree.
class Properties : public ::testing::Test {
 protected:
  // startEngine sets the resource root, so it has to run before loadScene. When the ASSERT here
  // fails, gtest skips the test body, which is why the tests use the scene without checking it.
  void SetUp() override {
    startEngine(200, 100);
    scene = loadScene("Publish/timeline.lhplist");
    ASSERT_TRUE(scene);
  }
  RefPtr<RecordingScene> scene;
};

TEST_F(Properties, DescendantsFollowTheirUuidsOrTheirOwnTrack) {
  auto* group = find<LHNode>(scene.get(), "group");
  ASSERT_NE(group, nullptr);
  LHAnimation* spread = group->getAnimationWithName("spread");
  ASSERT_NE(spread, nullptr);
  ASSERT_EQ(spread->properties()->count(), 1u);
  auto* children =
      dynamic_cast<LHChildrenPositionsProperty*>(spread->properties()->getObjectAtIndex(0));
  ASSERT_NE(children, nullptr);
  // "elsewhere" names no descendant and is skipped.
  ASSERT_EQ(children->subpropertyCount(), 1u);
  LHAnimationProperty* own = children->subpropertyForUUID("b");
  ASSERT_NE(own, nullptr);
  // typeid of the dereferenced pointer compares the exact class; a dynamic_cast would accept a
  // derived class as well.
  EXPECT_EQ(typeid(*own), typeid(LHPositionProperty));
  EXPECT_TRUE(own->isSubproperty());
  EXPECT_EQ(own->parentProperty(), children);
  EXPECT_EQ(dynamic_cast<Node*>(own->subpropertyNode()), scene->getChildNodeWithName("b"));
  EXPECT_EQ(own->keyFrames()->count(), 2u);
  RefPtr<RefArray> all = children->allSubproperties();
  ASSERT_EQ(all->count(), 1u);
  EXPECT_EQ(all->getObjectAtIndex(0), own);

  // Poses the nodes at once, with no director loop running.
  spread->setCurrentFrame(5);
  // The group is 40x20: a nested frame position is measured from its
  // parent's centre, y downward.
  struct Case {
    const char* name;
    Vec2 position;
  } cases[] = {
      {"a", {25, 10}},  // (5, 0) from the frames
      {"a2", {5, 0}},   // below "a", whose size is zero
      {"b", {5, 10}},   // its own track: (-15, 0)
      {"c", {20, 10}},  // no entry: the point (0, 0)
  };
  // Half of 40x20 is (20, 10), so "a" lands at (20 + 5, 10 + 0), "b" at (20 - 15, 10) and "c" on
  // the centre itself. The zero size of "a" puts its centre at (0, 0), which leaves "a2" at the
  // bare frame point.
  for (const Case& c : cases) {
    Node* n = scene->getChildNodeWithName(c.name);
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_NEAR(n->getPositionX(), c.position.x, 1e-3) << c.name;
    EXPECT_NEAR(n->getPositionY(), c.position.y, 1e-3) << c.name;
  }
}

TEST_F(Properties, UnknownTypeGivesAPropertyThatAnimatesNothing) {
  auto* late = find<LHNode>(scene.get(), "late");
  LHAnimation* anim = late->getAnimationWithName("late");
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->properties()->count(), 4u);
  int plain = 0;
  // Only an exact typeid match works here: every entry derives from LHAnimationProperty, so a
  // dynamic_cast would count all four. A result of 1 means the unknown type keeps its place in the
  // list as a plain base object and is not dropped.
  for (const auto& p : *anim->properties()) plain += typeid(*p) == typeid(LHAnimationProperty);
  EXPECT_EQ(plain, 1);
}

TEST_F(Properties, KeyFramesAreHeldOnce) {
  LHAnimation* spin = find<LHNode>(scene.get(), "spinner")->getAnimationWithName("spin");
  ASSERT_NE(spin, nullptr);
  auto* track = static_cast<LHAnimationProperty*>(spin->properties()->getObjectAtIndex(0));
  ASSERT_EQ(track->keyFrames()->count(), 2u);
  auto* first = static_cast<LHFrame*>(track->keyFrames()->getObjectAtIndex(0));
  // The frame is already in the list and the next call passes null; neither may change the count
  // of 2.
  track->addKeyFrame(first);
  track->addKeyFrame(nullptr);
  EXPECT_EQ(track->keyFrames()->count(), 2u);
  EXPECT_EQ(first->property(), track);
  auto* rotation = dynamic_cast<LHRotationFrame*>(first);
  ASSERT_NE(rotation, nullptr);
  // Values are looked up by the node's uuid. An unknown uuid reads as 0, which a caller can't tell
  // from a stored rotation of 0.
  EXPECT_EQ(rotation->rotationForUUID("spin-1"), 350.0f);
  EXPECT_EQ(rotation->rotationForUUID("someone-else"), 0.0f);
}

LHDictionary* view(RefDictionary* d) {
  return LHDictionary::cast(d);
}

TEST_F(Properties, TypeNamesTheClass) {
  LHAnimation* spin = find<LHNode>(scene.get(), "spinner")->getAnimationWithName("spin");
  struct Case {
    const char* type;
    // A reference, since type_info can't be copied; the object it refers to lives until the
    // program ends.
    const std::type_info& cls;
  } cases[] = {
      {"LHPositionProperty", typeid(LHPositionProperty)},
      {"LHChildrenPositionsProperty", typeid(LHChildrenPositionsProperty)},
      {"LHRotationProperty", typeid(LHRotationProperty)},
      {"LHChildrenRotationsProperty", typeid(LHChildrenRotationsProperty)},
      {"LHScaleProperty", typeid(LHScaleProperty)},
      {"LHChildrenScalesProperty", typeid(LHChildrenScalesProperty)},
      {"LHOpacityProperty", typeid(LHOpacityProperty)},
      {"LHChildrenOpacitiesProperty", typeid(LHChildrenOpacitiesProperty)},
      {"LHSpriteFrameProperty", typeid(LHSpriteFrameProperty)},
      {"LHChildrenSpriteFramesProperty", typeid(LHChildrenSpriteFramesProperty)},
      {"LHRootBoneProperty", typeid(LHRootBoneProperty)},
      {"LHCameraActivateProperty", typeid(LHCameraActivateProperty)},
  };
  for (const Case& c : cases) {
    RefPtr<RefDictionary> d = RefDictionary::create();
    d->setObject(RefString::create(c.type), "type");
    // The dictionary holds nothing but "type", so that string alone decides the class, and the
    // missing frames must not make the creation fail.
    RefPtr<LHAnimationProperty> p = LHAnimationProperty::createWithDictionary(view(d.get()), spin);
    ASSERT_TRUE(p) << c.type;
    EXPECT_EQ(typeid(*p), c.cls) << c.type;
    EXPECT_EQ(p->animation(), spin);
  }
  // Without a dictionary only tracks that hold frames can be made empty.
  EXPECT_TRUE(RefPtr<LHAnimationProperty>(LHPositionProperty::createWithDictionary(nullptr, spin)));
  EXPECT_FALSE(LHChildrenSpriteFramesProperty::createWithDictionary(nullptr, spin));
  // The base factory picks the class from "type", so a null dictionary leaves it nothing to choose
  // by.
  EXPECT_FALSE(LHAnimationProperty::createWithDictionary(nullptr, spin));
}

TEST_F(Properties, OnlyDescendantsKindsMakeSubproperties) {
  LHAnimation* spin = find<LHNode>(scene.get(), "spinner")->getAnimationWithName("spin");
  auto* b = dynamic_cast<LHNodeAnimationProtocol*>(scene->getChildNodeWithName("b"));
  RefPtr<LHAnimationProperty> single = LHRotationProperty::createWithDictionary(nullptr, spin);
  std::string printed;
  // The capture has to exist before the call below, whose message it collects.
  test::LogCapture captured;
  EXPECT_EQ(single->newSubpropertyForNode(b), nullptr);
  printed = captured.text();
  EXPECT_EQ(printed, "Animation: SUBCLASSERS NEED TO IMPLEMENT newSubpropertyForNode\n");

  RefPtr<LHAnimationProperty> children =
      LHChildrenSpriteFramesProperty::createWithDictionary(nullptr, spin);
  EXPECT_FALSE(children);  // it has no frames of its own to be empty of
  RefPtr<LHAnimationProperty> rotations =
      LHChildrenRotationsProperty::createWithDictionary(nullptr, spin);
  // The RefPtr keeps the subproperty alive after it is removed from its parent further down.
  RefPtr<LHAnimationProperty> sub = rotations->newSubpropertyForNode(b);
  ASSERT_TRUE(sub);
  EXPECT_EQ(typeid(*sub), typeid(LHRotationProperty));
  // Adding files the subproperty under its node's uuid, "b", which is how the next line finds it.
  rotations->addSubproperty(sub.get());
  EXPECT_EQ(rotations->subpropertyForUUID("b"), sub.get());
  EXPECT_EQ(sub->parentProperty(), rotations.get());
  rotations->removeSubproperty(sub.get());
  EXPECT_EQ(rotations->subpropertyForUUID("b"), nullptr);
}

TEST_F(Properties, BoneFramesKeepAPosePerBoneName) {
  RefPtr<RefDictionary> pose = RefDictionary::create();
  pose->setObject(RefString::create("{3,4}"), "pos");
  pose->setObject(RefString::create("45"), "rot");
  RefPtr<RefDictionary> bones = RefDictionary::create();
  // Stored under the constant but read back below with the literal "__rootBone__", so a changed
  // constant fails the test: documents spell the name out.
  bones->setObject(pose.get(), LHBoneFrame::kRootBoneName);
  // A string where a pose dictionary belongs: the entry is skipped, the frame still loads, and
  // looking it up gives null just as for a name that was never there.
  bones->setObject(RefString::create("not a pose"), "odd");
  RefPtr<RefDictionary> frame = RefDictionary::create();
  frame->setObject(RefString::create("7"), "frameIndex");
  frame->setObject(bones.get(), "bonesInfo");
  RefPtr<LHBoneFrame> f = LHBoneFrame::createWithDictionary(view(frame.get()), nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->frameNumber(), 7);
  const LHBoneFrameInfo* root = f->boneFrameInfoForBoneNamed("__rootBone__");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->position, Vec2(3, 4));
  EXPECT_EQ(root->rotation, 45.0f);
  EXPECT_EQ(f->boneFrameInfoForBoneNamed("odd"), nullptr);
  EXPECT_EQ(f->boneFrameInfoForBoneNamed("missing"), nullptr);
}

}  // namespace
}  // namespace cf

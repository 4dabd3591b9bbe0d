// Animation tracks with keys on the track line and tracks of every node
// below: what they become in the document, their mistakes, and a built
// document animated by the runtime.

#include <gtest/gtest.h>


#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "runtime/LHScene.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/InlineDocument.h"
#include "tests/support/ScopedDirector.h"
#include "tools/contentbuild/StableUuid.h"

namespace cf::content::testing {
namespace {

// One source with the three ways to write keys: on the track line, in rows naming several
// descendants, and in "own" tracks of a single descendant. N has two children called Leg, so plain
// "Leg" means the first and "Leg#1" the second. The first Leg gets its keys from its own track,
// the second from the row at frame 10.
const char* kWalk =
    "scene t\n"
    "ui\n"
    "  node N size=40x20\n"
    "    node Arm\n"
    "      node Hand\n"
    "    node Leg\n"
    "    node Leg\n"
    "    anim Walk fps=10 repetitions=0\n"
    "      track position 0:0,0 30:0,-10\n"
    "      track children-position\n"
    "        key 0 Arm=0,0 Arm/Hand=5,5\n"
    "        key 10 Arm=10,0 Leg#1=1,1\n"
    "        own Leg 0:-10,0 20:-20,0\n"
    "      track children-frame\n"
    "        own Arm/Hand 0:open\n"
    "          key 40 shut\n";

// The "t" has to match the "scene t" line of the source, and the path starts at /UI with repeated
// siblings numbered. Renaming the scene or a node in kWalk changes the uuids, and the lookups then
// miss.
std::string id(const std::string& path) {
  return stableUuid("t", path);
}

TEST(AnimationTrackForms, TracksBecomeTheirPropertiesKeyedByUuid) {
  BuiltDocument doc = buildSource(kWalk);
  ASSERT_TRUE(doc.errors.empty()) << errorsText(doc.errors);
  ASSERT_TRUE(doc.root);
  // Steps by index from the root to the ui node, then N, then its first animation, so a node
  // placed before N in kWalk would shift these paths.
  const std::string anim = "children/0/children/0/animations/0/";
  const std::string own = anim + "properties/LHPositionProperty/";
  const std::string kids = anim + "properties/LHChildrenPositionsProperty/";
  // An own track is stored below the descendants' property under the node's uuid, with the type
  // and key list of a single-node property.
  const std::string leg = kids + "subproperties/" + id("/UI/N/Leg") + "/";
  const std::string eyes = anim + "properties/LHChildrenSpriteFramesProperty/subproperties/" +
                           id("/UI/N/Arm/Hand") + "/";
  // The number after Frames is the key's place in its list, not its frame: Frames/1 of N's own
  // track is the key at frame 30. A node left out of a row gets no entry there, so Arm/Hand is
  // missing from the row at frame 10.
  struct Case {
    std::string path, expected;
  } cases[] = {
      {anim + "totalFrames", "40"},  // the last key of any track, own tracks included
      {own + "Frames/1/frameIndex", "30"},
      {own + "Frames/1/positions/" + id("/UI/N"), "{0,-10}"},
      {kids + "type", "LHChildrenPositionsProperty"},
      {kids + "Frames/0/positions/" + id("/UI/N/Arm/Hand"), "{5,5}"},
      {kids + "Frames/1/positions/" + id("/UI/N/Leg#1"), "{1,1}"},
      {kids + "Frames/1/positions/" + id("/UI/N/Arm/Hand"), "<missing>"},
      {leg + "type", "LHPositionProperty"},
      {leg + "Frames/1/frameIndex", "20"},
      {leg + "Frames/1/positions/" + id("/UI/N/Leg"), "{-20,0}"},
      {anim + "properties/LHChildrenSpriteFramesProperty/Frames", "<missing>"},
      {eyes + "type", "LHSpriteFrameProperty"},
      {eyes + "Frames/0/spriteSheetName", "open"},
      {eyes + "Frames/1/spriteSheetName", "shut"},
  };
  for (const Case& c : cases) EXPECT_EQ(doc.at(c.path), c.expected) << c.path;
}

TEST(AnimationTrackForms, MistakesGiveOneLineWithFileAndLine) {
  struct Case {
    const char* what;
    const char* source;
    const char* expected;
  } cases[] = {
      {"inline key without a frame", "scene t\nnode N\n  anim A\n    track rotation 0:0 90\n",
       "t.scene:4: expected FRAME:VALUE, got '90'"},
      {"inline keys out of order", "scene t\nnode N\n  anim A\n    track rotation 5:0 3:90\n",
       "t.scene:4: key frames must increase; 3 follows 5"},
      {"inline bad value", "scene t\nnode N\n  anim A\n    track position 0:3\n",
       "t.scene:4: 'position' key expects x,y, got '3'"},
      {"keys on the line and below",
       "scene t\nnode N\n  anim A\n    track opacity 0:255\n      key 10 0\n",
       "t.scene:5: a track with keys on its line takes no indented lines"},
      {"unknown descendant",
       "scene t\nnode N\n  node Arm\n  anim A\n    track children-rotation\n      key 0 Tail=5\n",
       "t.scene:5: no node 'Tail' below 'N'"},
      {"repeated sibling out of range",
       "scene t\nnode N\n  node Arm\n  anim A\n    track children-scale\n      own Arm#1 0:2\n",
       "t.scene:6: no node 'Arm#1' below 'N'"},
      {"descendants' key without values",
       "scene t\nnode N\n  anim A\n    track children-opacity\n      key 0\n",
       "t.scene:5: expected 'key FRAME PATH=VALUE ...' inside a descendants' track"},
      {"frames of descendants take only own tracks",
       "scene t\nnode N\n  anim A\n    track children-frame\n      key 0 Arm=open\n",
       "t.scene:5: expected 'own' inside 'track children-frame'"},
      {"two own tracks for one node",
       "scene t\nnode N\n  node Arm\n  anim A\n    track children-rotation\n      own Arm 0:1\n"
       "      own Arm 0:2\n",
       "t.scene:7: 'Arm' has two tracks of its own"},
  };
  for (const Case& c : cases) {
    BuiltDocument doc = buildSource(c.source);
    // Leaves the test before front() is called on an empty list. Only the first error is compared,
    // so a case may report more after it.
    ASSERT_FALSE(doc.errors.empty()) << c.what;
    EXPECT_EQ(doc.errors.front().format(), c.expected) << c.what;
  }
}

TEST(AnimationTrackForms, BuiltDocumentAnimatesDescendantsInTheRuntime) {
  BuiltDocument doc = buildSource(kWalk);
  ASSERT_TRUE(doc.errors.empty()) << errorsText(doc.errors);
  ASSERT_TRUE(initHeadlessDirector(1136, 640));
  const std::string file = cf::test::doc::writeDocument("walk.lhplist", doc.xml);
  // Declared before the scene, so at the end of the test the scene reference is released first.
  cf::test::ScopedDirector onStage;
  RefPtr<LHScene> scene = LHScene::createWithContentOfFile(file);
  ASSERT_TRUE(scene);
  // The cast gives null both when N is not found and when it cannot be animated, so one check
  // covers both.
  auto* n = dynamic_cast<LHNodeAnimationProtocol*>(scene->getChildNodeWithName("N"));
  ASSERT_NE(n, nullptr);
  LHAnimation* walk = n->getAnimationWithName("Walk");
  ASSERT_NE(walk, nullptr);
  // No director frame runs here; setting the frame must by itself place the nodes. Frame 10 falls
  // on a row key and halfway through the first Leg's own track.
  walk->setCurrentFrame(10);
  // N is 40x20: its children's frame positions are from its centre, y down.
  Node* arm = scene->getChildNodeWithName("Arm");
  // The lookup has to return the first of the two Legs: the second, keyed at 1,1, would stand at
  // 21, 9 instead of 5, 10.
  Node* firstLeg = scene->getChildNodeWithName("Leg");
  ASSERT_TRUE(arm && firstLeg);
  // Half of N's size plus the key, with y subtracted: 20 + 10 = 30 and 10 - 0 = 10. N's own
  // position track does not show, as these positions are relative to N.
  EXPECT_NEAR(arm->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(arm->getPositionY(), 10, 1e-3);
  EXPECT_NEAR(firstLeg->getPositionX(), 5, 1e-3);  // its own track: -15 at frame 10
  EXPECT_NEAR(firstLeg->getPositionY(), 10, 1e-3);
}

}  // namespace
}  // namespace cf::content::testing

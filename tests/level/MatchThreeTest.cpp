// The match-three rules on small worlds of shapes placed in play from the
// start (tests/fixtures/level/match_*.scene): where each shape goes, which
// ones leave play, and when.

#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/MatchThree.h"
#include "runtime/physics/LHPhysicsProtocol.h"
#include "tests/support/LevelPlay.h"

namespace cf::test {
namespace {

constexpr int kMorningStarLevel = 5;  // zone 0
constexpr int kMatchThreeLevel = 45;  // zone 3, level 46

class MatchThreeTest : public LevelPlay {
 protected:
  // gtest's ASSERT macros return from the function they stand in, so this helper has to return
  // void.
  void load(const std::string& fixture, int levelIndex) {
    ASSERT_NE(startDocument(CF_TEST_LEVEL_FIXTURES, "Publish/" + fixture + ".lhplist", levelIndex),
              nullptr);
  }
  // A name missing from the scene fails the test with that name in the message. EXPECT does not
  // stop the test, so the null still goes back to the caller.
  Node* shape(const std::string& name) const {
    Node* node = level_->getChildNodeWithName(name);
    EXPECT_NE(node, nullptr) << name;
    return node;
  }
  b2Body* body(const std::string& name) const {
    return LHPhysicsProtocol::LHGetBox2dBody(shape(name));
  }
  bool touch(const std::string& a, const std::string& b) const {
    return MatchThree::BodiesInContact(body(a), body(b));
  }
  // Frame (counted from the start) at which each shape was first seen
  // hidden, after running `seconds`; shapes never hidden are missing.
  std::map<std::string, long> vanishingFrames(const std::vector<std::string>& names,
                                              double seconds) {
    // The loop compares the clock with `seconds`, so a second call with the same value would step
    // no frame. All names are looked at after the same step, so shapes hidden by one step get the
    // same number, and the count() check keeps the first one.
    std::map<std::string, long> frames;
    while (now() < seconds) {
      step();
      for (const std::string& name : names)
        if (!shape(name)->isVisible() && !frames.count(name)) frames[name] = frames_;
    }
    return frames;
  }
};

// The order of `shapes` matters: contact is checked between entry i and entry i + 1, so a group is
// a chain whose ends may lie apart.
struct GroupCase {
  const char* what;
  std::vector<std::string> shapes;  // each touches the next once settled
  bool vanishInZone3;
};

// The groups that stay are chains of three touching shapes too, so contact alone does not decide:
// a triangle is no third box, and three stars or three bars stay although they are alike.
const std::vector<GroupCase> kGroups = {
    {"three boxes in a row", {"shapeBoxRow1", "shapeBoxRow2", "shapeBoxRow3"}, true},
    // The yellow square is two boxes away from the first box.
    {"three boxes and a yellow square",
     {"shapeBoxMixed1", "shapeBoxMixed2", "shapeBoxMixed3", "square_yellowMixed4"},
     true},
    {"two boxes and a triangle", {"shapeBoxOdd1", "shapeBoxOdd2", "shapeTriangleOdd3"}, false},
    {"three stars", {"shapeStarFilledA", "shapeStarFilledB", "shapeStarFilledC"}, false},
    {"three bars", {"barSmallA", "barSmallB", "barSmallC"}, false},
    {"an explosive box between plus signs",
     {"shapePlusLeft", "shapeBoxExplosiveLone", "shapePlusRight"},
     false},
};

// Flattens the table into its 19 names, so that one run of the level can watch all groups
// together.
std::vector<std::string> allShapes() {
  std::vector<std::string> names;
  for (const GroupCase& c : kGroups) names.insert(names.end(), c.shapes.begin(), c.shapes.end());
  return names;
}

TEST_F(MatchThreeTest, OutsideMatchThreeEveryGroupStaysInPlay) {
  load("match_groups", kMorningStarLevel);
  EXPECT_TRUE(vanishingFrames(allShapes(), 4).empty());
  // The next test loads the same fixture, so this shows that a group staying in play there does
  // not stay merely because its shapes never met.
  for (const GroupCase& c : kGroups)
    for (std::size_t i = 0; i + 1 < c.shapes.size(); ++i)
      EXPECT_TRUE(touch(c.shapes[i], c.shapes[i + 1]))
          << c.what << ": " << c.shapes[i] << " and " << c.shapes[i + 1] << " do not touch";
  // Box 1 touches box 2 and box 2 touches box 3, but 1 and 3 are apart: the row has to be found by
  // following contacts from box to box.
  EXPECT_FALSE(touch("shapeBoxRow1", "shapeBoxRow3")) << "the ends of the row touch";
}

TEST_F(MatchThreeTest, InMatchThreeOnlySameFamilyGroupsVanishEachInOneFrame) {
  load("match_groups", kMatchThreeLevel);
  const std::map<std::string, long> gone = vanishingFrames(allShapes(), 4);
  for (const GroupCase& c : kGroups) {
    for (const std::string& name : c.shapes)
      EXPECT_EQ(gone.count(name) == 1, c.vanishInZone3) << c.what << ": " << name;
    // Groups meant to stay have no frame to compare. A first shape that failed to vanish is
    // already reported above, and at() would throw for it.
    if (!c.vanishInZone3 || !gone.count(c.shapes[0])) continue;
    for (const std::string& name : c.shapes)
      EXPECT_EQ(gone.at(name), gone.at(c.shapes[0])) << c.what << ": " << name << " vanished late";
    // A hidden sprite could still have a body that others bump into, so the body must be both
    // disabled and asleep; either flag still set fails.
    b2Body* b = body(c.shapes[0]);
    EXPECT_FALSE(b->IsEnabled() || b->IsAwake()) << c.what << ": the body stays in play";
  }
  runUntil(5);
  EXPECT_TRUE(shape("shapeBoxExplosiveLone")->isVisible()) << "one explosive shape exploded";
}

TEST_F(MatchThreeTest, SlidingBoxJoinsOnlyOnceItStops) {
  load("match_slide", kMatchThreeLevel);
  // Counts the frames in which the slider moves faster than 0.05 m/s while touching a settled box.
  // Without them the test would also pass if the slider met the pair only at the moment it
  // stopped.
  int slidingFramesInTouch = 0;
  ASSERT_TRUE(runUntilTrue(
      [&] {
        // Comes before the speed check, so the frame in which the slider vanishes ends the wait
        // and is not counted as sliding.
        if (!shape("shapeBoxSlider")->isVisible()) return true;
        const float speed = body("shapeBoxSlider")->GetLinearVelocity().Length();
        if (speed > 0.05f &&
            (touch("shapeBoxSlider", "shapeBoxLeft") || touch("shapeBoxSlider", "shapeBoxRight")))
          ++slidingFramesInTouch;
        return false;
      },
      5))
      << "the three boxes never vanished";
  EXPECT_GT(slidingFramesInTouch, 10) << "the slider never slid over the settled pair";
  // The wait above watches the slider alone; no further step runs before these checks, so the pair
  // must have gone by the same frame.
  EXPECT_FALSE(shape("shapeBoxLeft")->isVisible());
  EXPECT_FALSE(shape("shapeBoxRight")->isVisible());
}

TEST_F(MatchThreeTest, ExplosivePairVanishesPopsItsGhostsAndThrowsItsNeighbourAway) {
  load("match_blast", kMatchThreeLevel);
  // Taken before the first step of the test, so the push is measured from where the scene placed
  // the pentagon.
  const Vec2 neighbourAt = shape("shapePentagonNeighbour")->getPosition();
  ASSERT_TRUE(runUntilTrue([&] { return !shape("shapeBoxExplosiveLeft")->isVisible(); }, 5))
      << "the explosive pair never exploded";
  EXPECT_FALSE(shape("shapeBoxExplosiveRight")->isVisible()) << "both go at once";
  // Gives the ghosts time to finish growing and fading. They end at scale 4 and opacity 0 but
  // remain visible nodes, so it is the opacity that hides them.
  runFor(0.5);
  for (std::size_t i : {0u, 1u}) {
    Node* ghost = level_->rules().placed[i].ghost.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isVisible());
    EXPECT_FLOAT_EQ(ghost->getScale(), 4.0f);
    EXPECT_EQ(ghost->getOpacity(), 0);
  }
  const Vec2 moved = shape("shapePentagonNeighbour")->getPosition() - neighbourAt;
  EXPECT_GT(moved.x, 40) << "the neighbour on the right was not pushed away to the right";
  EXPECT_FALSE(level_->phase() == LevelPhase::Failed)
      << "the wall did not keep the neighbour on the plank";
}

// Level 48's stars land where two blasts left their spent particles.
TEST_F(MatchThreeTest, ShapesRestingAmongSpentParticlesStillSleep) {
  ASSERT_NE(start(48), nullptr);
  playScript(CF_TEST_SOURCE_DIR "/content/solutions/48.script");
  runUntil(18.5);  // the last star is let go at 16.5 s
  const std::vector<Node*>& stars = level_->rules().darkStars;
  // Without the exact count, an empty list would let the loop below pass without checking a star.
  ASSERT_EQ(stars.size(), 2u);
  for (Node* node : stars) {
    b2Body* star = LHPhysicsProtocol::LHGetBox2dBody(node);
    ASSERT_NE(star, nullptr) << "a star was never dropped";
    EXPECT_FALSE(star->IsAwake()) << "a star in a blasted pocket never sleeps, so never scores";
  }
}

}  // namespace
}  // namespace cf::test

// Level 1 by keys: Space picks the next shape up at the band's middle and
// drops it, the arrows move it over the band and no further, and keys do
// nothing before play begins or while paused.

#include <gtest/gtest.h>

#include "game/LevelTuning.h"
#include "tests/support/LevelPlay.h"

namespace cf::test {
namespace {

using K = EventKeyboard::KeyCode;

class LevelKeysTest : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    ASSERT_NE(start(1), nullptr);
  }
  void press(K key) {
    InputSystem::dispatchKey(key, true);
    step();
  }
  void release(K key) {
    InputSystem::dispatchKey(key, false);
    step();
  }
  void tapKey(K key) {
    press(key);
    release(key);
  }
  // Where the held shape is, in scene points.
  Vec2 held() const {
    const Node* shape = level_->queue().getCurrentShape();
    return shape->getParent()->convertToWorldSpace(shape->getPosition());
  }
  // A point of the band, in its own space, as a scene point with the held
  // shape's lift above the finger.
  Vec2 band(float x, float y) const {
    return level_->nodes().touchNode->convertToWorldSpace({x, y}) + Vec2(0, level::kFingerOffset);
  }
  Size bandSize() const { return level_->nodes().touchNode->getContentSize(); }
};

TEST_F(LevelKeysTest, SpacePicksAtTheBandsMiddleArrowsStopAtItsEdgesSpaceDrops) {
  tapKey(K::KEY_SPACE);  // before "Go !": nothing
  EXPECT_EQ(level_->queue().getCurrentShape(), nullptr);
  runUntilPlaying();
  const std::size_t queued = level_->queue().getHudShapes()->count();

  tapKey(K::KEY_SPACE);
  ASSERT_NE(level_->queue().getCurrentShape(), nullptr);
  runFor(0.5);  // the flight up from the queue
  const Size s = bandSize();
  EXPECT_NEAR(held().x, band(s.width / 2, s.height / 2).x, 0.5f);
  EXPECT_NEAR(held().y, band(s.width / 2, s.height / 2).y, 0.5f);

  const struct {
    K key;
    Vec2 corner;  // where the finger ends, in the band's space
  } cases[] = {
      {K::KEY_LEFT_ARROW, {0, s.height / 2}},
      {K::KEY_DOWN_ARROW, {0, 0}},
      {K::KEY_RIGHT_ARROW, {s.width, 0}},
      {K::KEY_UP_ARROW, {s.width, s.height}},
  };
  for (const auto& c : cases) {
    press(c.key);
    runFor(s.width / level::kKeyMoveSpeed + 0.5f);  // longer than the band is wide
    release(c.key);
    EXPECT_NEAR(held().x, band(c.corner.x, c.corner.y).x, 0.5f) << int(c.key);
    EXPECT_NEAR(held().y, band(c.corner.x, c.corner.y).y, 0.5f) << int(c.key);
  }
  // Half a second of the left arrow moves it 150 points.
  press(K::KEY_LEFT_ARROW);
  runFor(0.5 - kFrame);
  release(K::KEY_LEFT_ARROW);
  EXPECT_NEAR(held().x, band(s.width - 0.5f * level::kKeyMoveSpeed, s.height).x, 0.5f);

  tapKey(K::KEY_SPACE);
  EXPECT_EQ(level_->queue().getCurrentShape(), nullptr);
  EXPECT_EQ(level_->queue().getHudShapes()->count(), queued - 1);
}

TEST_F(LevelKeysTest, WhilePausedSpaceAndArrowsDoNothingToTheHeldShape) {
  runUntilPlaying();
  tapKey(K::KEY_SPACE);
  runFor(0.5);
  const Vec2 before = held();
  backKey();
  ASSERT_TRUE(level_->isPaused());
  press(K::KEY_RIGHT_ARROW);
  runFor(1);
  release(K::KEY_RIGHT_ARROW);
  tapKey(K::KEY_SPACE);
  ASSERT_NE(level_->queue().getCurrentShape(), nullptr);
  EXPECT_EQ(held(), before);
  EXPECT_TRUE(level_->isPaused());
}

}  // namespace
}  // namespace cf::test

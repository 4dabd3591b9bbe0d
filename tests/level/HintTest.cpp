// Hints in play: a level lost twice in a row shows the next drop of its
// solution as a ghost where the solution drops it, every shipped solution
// lands each drop on its ghost, the pause overlay's hint button (by touch
// and by keys), a level without a solution, and a hint file that does not
// read.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/scene/DrawNode.h"
#include "game/GameOverScene.h"
#include "game/HintRecords.h"
#include "game/HintSolution.h"
#include "game/KeyFocus.h"
#include "game/LevelData.h"
#include "game/PauseScreenAsset.h"
#include "game/Utility.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "screens/ResultScene.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/LogCapture.h"

namespace cf::test {
namespace {

constexpr Vec2 kOffTheEdgeFinger{120, 140};  // level 1: the bar falls past the planks

std::string solutionFile(int level) {
  return std::string(CF_TEST_SOURCE_DIR) + "/content/solutions/" + std::to_string(level) +
         ".script";
}

Vec2 inScene(const Node* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

class HintPlay : public LevelPlay {
 protected:
  // Level `number` on stage, its first frame run; a script's times count
  // from that frame, as in the game's own runs.
  LevelScene* startFresh(int number) {
    frames_ = 0;
    script_.reset();
    LevelScene* level = start(number);
    if (level) step();  // the scene before it leaves the stage
    return level;
  }
  bool decided() const {
    return runningAs<ResultScene>() != nullptr || runningAs<GameOverScene>() != nullptr;
  }
  // Plays level 1 to its failure screen: the bar dropped off the planks.
  void loseLevelOne() {
    ASSERT_NE(startFresh(1), nullptr);
    runUntilPlaying();
    InputSystem::dispatchTouchBegan(0, kOffTheEdgeFinger);
    runFor(0.4);
    InputSystem::dispatchTouchEnded(0, kOffTheEdgeFinger);
    ASSERT_TRUE(runUntilTrue([&] { return runningAs<GameOverScene>() != nullptr; }, 20));
  }
  ValueMap hintEntry(int level) {
    ValueMap file = readSaveFile(saves_ / HintRecords::kFileName);
    const Value& entry = file["Level" + std::to_string(level)];
    return entry.getType() == Value::Type::MAP ? entry.asValueMap() : ValueMap();
  }
  DrawNode* ghost() { return level_->getHint().getGhost(); }
  void pause() {
    tap(centreOf(level_->nodes().pauseButton));
    runFor(1);  // the buttons slide in
    ASSERT_TRUE(level_->isPaused());
  }
};

TEST_F(HintPlay, LostTwiceTheLevelShowsItsFirstDropAndAWinSaysWithAHint) {
  for (int lost = 1; lost <= 2; ++lost) {
    loseLevelOne();
    EXPECT_EQ(level_->getHint().getGhost(), nullptr) << "no hint before the second failure";
    EXPECT_EQ(hintEntry(1)["FailedInARow"].asInt(), lost);
  }

  ASSERT_NE(startFresh(1), nullptr);
  EXPECT_TRUE(level_->getHint().isOn()) << "on by itself after two failures";
  runUntilPlaying();
  ASSERT_NE(ghost(), nullptr);
  EXPECT_EQ(level_->getHint().getGhostDrop(), 0);
  // The solution's first press and release are at (568, 140): the bar is
  // held 150 points above the finger, so it drops at (568, 290).
  EXPECT_NEAR(inScene(ghost()).x, 568, 0.01);
  EXPECT_NEAR(inScene(ghost()).y, 290, 0.01);
  float left = 1e9f, right = -1e9f;
  for (const V2F_C4B_T2F& v : ghost()->getVertices()) {
    left = std::min(left, v.vertices.x);
    right = std::max(right, v.vertices.x);
  }
  const Node* bar = static_cast<Node*>(level_->queue().getHudShapes()->getLastObject());
  EXPECT_NEAR(right - left, bar->getContentSize().width, 10) << "the bar's outline, its rim on";
  // It is drawn: the bar's middle is paler with it than without.
  const int px = 568 / 4, py = (640 - 290) / 4;  // the test window is a quarter of the design
  const uint32_t with = framePixel(px, py);
  level_->getHint().setOn(false);
  step();
  EXPECT_EQ(ghost(), nullptr);
  EXPECT_NE(framePixel(px, py), with);
  level_->getHint().setOn(true);

  playScript(solutionFile(1));
  ASSERT_TRUE(runUntilTrue([&] { return runningAs<ResultScene>() != nullptr; }, 30));
  Label* note = runningAs<ResultScene>()->getHintNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->getString(), "with a hint");
  EXPECT_EQ(hintEntry(1)["FailedInARow"].asInt(), 0);
  EXPECT_EQ(hintEntry(1)["WinsWithHint"].asInt(), 1);
  // Saved as any win: every star, the next level open.
  ValueMap levels = readSaveFile(saves_ / LevelData::kFileName);
  const ValueVector& one = levels["Level1"].asValueVector();
  EXPECT_EQ(one[2].asString(), "3");
  EXPECT_EQ(one[4].asString(), "1");
  EXPECT_FALSE(levels["Level2"].asValueVector()[1].asBool());

  // A win without a hint says nothing of one.
  ASSERT_NE(startFresh(1), nullptr);
  EXPECT_FALSE(level_->getHint().isOn());
  playScript(solutionFile(1));
  ASSERT_TRUE(runUntilTrue([&] { return runningAs<ResultScene>() != nullptr; }, 30));
  EXPECT_EQ(runningAs<ResultScene>()->getHintNote(), nullptr);
  EXPECT_EQ(hintEntry(1)["WinsWithHint"].asInt(), 1);
}

TEST_F(HintPlay, PauseButtonTurnsTheHintOnAndOffAndKeysReachIt) {
  ASSERT_NE(startFresh(1), nullptr);
  runUntilPlaying();
  EXPECT_EQ(ghost(), nullptr);
  Node* button = level_->getHint().getButton();
  ASSERT_NE(button, nullptr);

  pause();
  tap(centreOf(button));
  EXPECT_FALSE(level_->isPaused()) << "the hint is for playing: back to play";
  step();
  ASSERT_NE(ghost(), nullptr);
  auto* face = dynamic_cast<LHNodeAnimationProtocol*>(button);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->getActiveAnimation()->name(), "HintOnNormal");

  // By keys: the focus walks onto it among the overlay's controls, and
  // Enter does what the tap did.
  pause();
  KeyFocus* focus = nullptr;
  for (Node* child : level_->nodes().pauseScreen->getChildren())
    if (auto* f = dynamic_cast<KeyFocus*>(child)) focus = f;
  ASSERT_NE(focus, nullptr);
  const std::vector<Node*> controls = focus->controls();
  ASSERT_NE(std::find(controls.begin(), controls.end(), button), controls.end());
  for (std::size_t i = 0; i < controls.size() && focus->getFocused() != button; ++i) {
    InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_TAB, true);
    InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_TAB, false);
    step();
  }
  ASSERT_EQ(focus->getFocused(), button);
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_ENTER, true);
  InputSystem::dispatchKey(EventKeyboard::KeyCode::KEY_ENTER, false);
  runFor(0.1);
  EXPECT_FALSE(level_->isPaused());
  EXPECT_FALSE(level_->getHint().isOn());
  EXPECT_EQ(ghost(), nullptr);
  EXPECT_EQ(face->getActiveAnimation()->name(), "HintOffNormal");

  // Out of view it takes no touch.
  runFor(1);
  tap(centreOf(button));
  EXPECT_FALSE(level_->getHint().isOn());
}

TEST_F(HintPlay, ALevelWithoutASolutionOffersNoHint) {
  // The level fixtures' tree holds the game's documents but no solutions;
  // a level lost twice there still shows nothing.
  HintRecords records = HintRecords::Load();
  records.LevelLost(0);
  records.LevelLost(0);
  ASSERT_TRUE(records.Save());
  ASSERT_NE(startDocument(CF_TEST_LEVEL_FIXTURES, "Publish/1.lhplist", 0), nullptr);
  EXPECT_FALSE(level_->getHint().isAvailable());
  EXPECT_EQ(level_->getHint().getButton(), nullptr);
  EXPECT_EQ(level_->nodes().pauseScreen->getChildNodeWithName("hintButton"), nullptr);
  runUntilPlaying();
  level_->getHint().setOn(true);
  step();
  EXPECT_EQ(ghost(), nullptr);
}

TEST_F(HintPlay, AHintFileThatDoesNotReadGivesOneLineAndNoHint) {
  std::ofstream(saves_ / HintRecords::kFileName) << "<?xml version=\"1.0\"?><plist><dict><key>";
  LogCapture log;
  ASSERT_NE(startFresh(1), nullptr);
  EXPECT_EQ(log.count(HintRecords::kFileName), 1u) << log.text();
  EXPECT_TRUE(
      std::filesystem::exists(saves_ / (std::string(HintRecords::kFileName) + ".broken-1")));
  runUntilPlaying();
  EXPECT_FALSE(level_->getHint().isOn());
  EXPECT_EQ(ghost(), nullptr);
}

// Every shipped solution, played with the hint on: it still wins, it has
// one drop for every queued shape, and each shape lands where its ghost was,
// as the shape the ghost outlined, turned as it was.
class HintedSolution : public HintPlay, public ::testing::WithParamInterface<int> {};

TEST_P(HintedSolution, EveryDropLandsOnItsGhost) {
  const int number = GetParam();
  ASSERT_NE(startFresh(number), nullptr);
  LevelHint& hint = level_->getHint();
  ASSERT_TRUE(hint.isAvailable());
  EXPECT_EQ(hint.getPlays().size(), level_->queue().getHudShapes()->count());
  hint.setOn(true);
  playScript(solutionFile(number));
  int landed = 0;
  while (!decided() && now() < 90) {
    DrawNode* g = ghost();
    const Vec2 at = g ? inScene(g) : Vec2();
    const float turn = g ? g->getRotation() : 0;
    const std::size_t before = level_->rules().placed.size();
    RefArray* queue = level_->queue().getHudShapes();
    const std::string frame =
        queue->count()
            ? Utility::GetInstance()->DropFrame(static_cast<Node*>(queue->getLastObject()))
            : "";
    // The drop happens as the input comes, before the frame moves the shape.
    deliverDueInput();
    if (level_->rules().placed.size() > before) {
      Node* shape = level_->rules().placed.back().node.get();
      EXPECT_NE(g, nullptr) << "drop " << landed << " had no ghost";
      EXPECT_NEAR(inScene(shape).x, at.x, 0.01f) << "drop " << landed;
      EXPECT_NEAR(inScene(shape).y, at.y, 0.01f) << "drop " << landed;
      EXPECT_NEAR(shape->getRotation(), turn, 0.01f) << "drop " << landed;
      EXPECT_EQ(shape->getName(), frame) << "drop " << landed;
      ++landed;
    }
    runFrame();
  }
  ASSERT_TRUE(decided());
  EXPECT_EQ(landed, int(hint.getPlays().size()));
  EXPECT_NE(runningAs<ResultScene>(), nullptr) << "the hint must not change the play";
}

std::vector<int> shippedSolutions() {
  std::vector<int> levels;
  for (const auto& f :
       std::filesystem::directory_iterator(std::string(CF_TEST_SOURCE_DIR) + "/content/solutions"))
    if (f.path().extension() == ".script") levels.push_back(std::stoi(f.path().stem().string()));
  std::sort(levels.begin(), levels.end());
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, HintedSolution, ::testing::ValuesIn(shippedSolutions()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace cf::test

// The score board as the result screen builds it: one header per zone and a
// row per level, laid out top to bottom in the scroll list, from the saved
// progress at the moment it is made.

#include "engine/widgets/ScrollView.h"
#include "runtime/LHSprite.h"
#include "screens/LeaderboardScreenAsset.h"
#include "screens/OverlayControls.h"
#include "tests/screens/ResultScreenPlay.h"

namespace cf::test {
namespace {

using Board = LeaderboardScreenAsset;

// Reaches the board through result_, which a successful win() leaves behind, so the helpers may be
// called only after win() has returned a screen. They look things up afresh and keep no pointers
// of their own.
class LeaderboardScreenTest : public ResultScreenPlay {
 protected:
  Board* board() { return result_->getLeaderboard(); }
  // Headers and rows share one flat array, and the item's class is not checked by the static_cast.
  // With one header before 15 rows, level index 31 has two full zones before it and lies at item
  // 31 + 2 + 1 = 34, the second row under the header at 32.
  Node* item(int i) { return static_cast<Node*>(board()->getBoardItems()->getObjectAtIndex(i)); }
  // The row of level index j: after its zone's header and the rows before it.
  Node* row(int j) { return item(j + j / 15 + 1); }
  // A star is known by being an unnamed LHSprite directly under the row; a star that was given a
  // name would drop out of the counts. The order of the children is kept, and the test of saved
  // records relies on the left star coming first.
  static std::vector<LHSprite*> stars(Node* row) {
    std::vector<LHSprite*> out;
    for (Node* child : row->getChildren())
      if (auto* s = dynamic_cast<LHSprite*>(child); s && s->getName().empty()) out.push_back(s);
    return out;
  }
};

TEST_F(LeaderboardScreenTest, FreshProgressListsEveryZoneAndLevelInOrder) {
  ASSERT_NE(win(7, 100, 0), nullptr) << "no stars: nothing saved, the board stays fresh";
  ASSERT_NE(board(), nullptr);
  const RefArray* items = board()->getBoardItems();
  // 4 headers and 4 * 15 rows. The check stops the test here because the loops below read up to
  // item 63.
  ASSERT_EQ(items->count(), 64u);
  float total = 0;
  for (int i = 0; i < 64; ++i) {
    Node* it = item(i);
    // A zone fills 16 places, its header and 15 rows, so headers stand at 0, 16, 32 and 48.
    const bool header = i % 16 == 0;
    EXPECT_EQ(it->getTag(), header ? Board::kZoneHeaderTag : Board::kLevelRowTag) << i;
    total += FindNamed(it, header ? "BgNode" : "forscroll")->getContentSize().height;
  }
  ScrollView* list = board()->getScrollView();
  ASSERT_NE(list, nullptr);
  // The inner container is 30 taller than its items together. The first header's upper edge meets
  // the container's top, so that spare space is not above it.
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, total + 30);
  const Node* top = item(0);
  const float topHalf = FindNamed(top, "BgNode")->getContentSize().height / 2;
  EXPECT_FLOAT_EQ(top->getPosition().y, total + 30 - topHalf) << "the first header at the top";
  EXPECT_EQ(top->getParent(), list->getInnerContainer());

  // The first zone has one star per level, 15 in all; the other three have two per level, 30 each.
  // The star counts checked on the rows below follow the same split.
  const char* maxima[] = {"0 / 15", "0 / 30", "0 / 30", "0 / 30"};
  const char* names[] = {"Morning Star", "Double Trouble", "Inside the Blue", "Match Three"};
  for (int zone = 0; zone < 4; ++zone) {
    Node* header = item(zone * 16);
    EXPECT_EQ(header->getName(), std::to_string(zone));
    EXPECT_EQ(labelTexts(header), (std::vector<std::string>{names[zone], maxima[zone]}));
    EXPECT_EQ(FindNamed(header, "roomBar")->getScaleX(), 0.0f);
  }
  for (int j = 0; j < 60; ++j) {
    // Numbers start again in each zone and are padded to two digits: level index 15 gives n = 1
    // and reads "01", index 24 gives n = 10 and reads "10".
    const int n = j % 15 + 1;
    EXPECT_EQ(labelTexts(row(j)),
              (std::vector<std::string>{(n < 10 ? "0" : "") + std::to_string(n), "0"}))
        << j;
    std::vector<LHSprite*> s = stars(row(j));
    ASSERT_EQ(s.size(), j < 15 ? 1u : 2u) << j;
    for (LHSprite* star : s) EXPECT_EQ(imageOf(star), "lbStarEmpty.png") << j;
  }
}

// Rows alternate by their stripe only: a paler text on every other row read
// as a locked level.
TEST_F(LeaderboardScreenTest, RowsAlternateTheirStripeButNotTheirColour) {
  ASSERT_NE(win(7, 100, 0), nullptr);
  const Color3B colour{0, 55, 255};
  // Even level indexes show the stripe and odd ones hide it. A hidden stripe still has to exist,
  // since the layout test reads the height of "forscroll" on all rows.
  const struct {
    int level;
    bool stripe;
  } cases[] = {{0, true}, {1, false}, {2, true}, {59, false}};
  for (const auto& c : cases) {
    Node* r = row(c.level);
    EXPECT_EQ(FindNamed(r, "forscroll")->isVisible(), c.stripe) << c.level;
    for (Node* child : r->getChildren()) {
      if (dynamic_cast<Label*>(child)) {
        EXPECT_EQ(child->getColor(), colour) << c.level;
      }
    }
    for (LHSprite* star : stars(r)) EXPECT_EQ(star->getColor(), colour) << c.level;
  }
}

TEST_F(LeaderboardScreenTest, StarsAndBestScoresComeFromTheSavedRecords) {
  // Levels 31 and 40 both belong to the third zone, where a row has two star slots. The records
  // must be set before win(), because changing them afterwards would not reach a board already
  // made.
  record(31).locked = false;
  record(31).starsWon = 1;
  record(31).highScore = 830;
  record(40).locked = true;  // a record may say won while the level is locked
  record(40).starsWon = 2;
  ASSERT_NE(win(0, 4200, 1), nullptr) << "the board is built after the win is saved";
  // Covers a single slot that is filled, one star out of two, and a locked level whose two
  // recorded stars must not show.
  const struct {
    int level;
    std::vector<std::string> images;
    std::string score;
  } cases[] = {
      {0, {"lbStarFilled.png"}, "4200"},
      {31, {"lbStarFilled.png", "lbStarEmpty.png"}, "830"},
      {40, {"lbStarEmpty.png", "lbStarEmpty.png"}, "0"},
  };
  for (const auto& c : cases) {
    std::vector<LHSprite*> s = stars(row(c.level));
    ASSERT_EQ(s.size(), c.images.size()) << c.level;
    // "starsPos" marks the middle of the star area: a lone star sits right on it, a pair sits 15
    // to the left and 15 to the right.
    const Vec2 centre = FindNamed(row(c.level), "starsPos")->getPosition();
    for (std::size_t i = 0; i < s.size(); ++i) {
      EXPECT_EQ(imageOf(s[i]), c.images[i]) << c.level;
      const float dx = s.size() == 1 ? 0.0f : (i == 0 ? -15.0f : 15.0f);
      EXPECT_FLOAT_EQ(s[i]->getPosition().x, centre.x + dx) << c.level;
    }
    EXPECT_EQ(labelTexts(row(c.level)).back(), c.score) << c.level;
  }
  // The header sums its own zone: level 0 gave one star of 15, and the star of level 31 is left
  // out because it counts for the third zone.
  EXPECT_EQ(labelTexts(item(0)).back(), "1 / 15");
  EXPECT_FLOAT_EQ(FindNamed(item(0), "roomBar")->getScaleX(), 1.0f / 15.0f);
}

TEST_F(LeaderboardScreenTest, CloseControlAloneClaimsTapsAndPostsOnce) {
  ASSERT_NE(win(7, 100, 0), nullptr);
  // The counter is set up before the first tap, and the value is read through the pointer after
  // each later one.
  int* removes = countPosts("RemoveLeaderboard");
  tap(centreOf(result_->getLeaderButton()));
  // Lets the board finish sliding in, since the taps below are aimed at where its nodes are at
  // that moment.
  runFor(0.3);
  ASSERT_TRUE(result_->isLeaderboardShown());
  tap(centreOf(FindNamed(board(), "labelLevel")));
  EXPECT_EQ(*removes, 0) << "a tap on the board itself";
  tap(centreOf(board()->getCloseButton()));
  EXPECT_EQ(*removes, 1);
  EXPECT_FALSE(result_->isLeaderboardShown()) << "the result screen observes the close";
  EXPECT_FALSE(FindNamed(board(), "leaderboardButton")->isVisible());
}

}  // namespace
}  // namespace cf::test

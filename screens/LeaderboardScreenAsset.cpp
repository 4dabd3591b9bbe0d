/*
 * Builds the score board once, from the progress held by LevelData and GameEngine at that moment.
 * Headers and rows are first created as children of the overlay and collected in order while their
 * heights are summed. Only then can the scroll view be sized and the items moved into it from the
 * top down. Later changes to the progress do not reach the labels or stars. Touch handling covers
 * the close control alone.
 */
#include "screens/LeaderboardScreenAsset.h"

#include <array>

#include "engine/base/NotificationCenter.h"
#include "engine/input/Event.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/LevelData.h"
#include "game/Notifications.h"
#include "game/ProgressTables.h"
#include "game/TouchTargets.h"
#include "runtime/LHSprite.h"
#include "screens/OverlayControls.h"

namespace cf {

namespace {

constexpr Color3B kHeadingColour{0, 48, 255};
constexpr Color3B kZoneNameColour{20, 92, 255};
constexpr Color3B kLabelDefault{255, 255, 255};
// One colour on every row: a paler one on alternate rows read as locked
// levels. Rows alternate by their stripe alone.
constexpr Color3B kRowColour{0, 55, 255};
constexpr float kHeadingSize = 28, kZoneNameSize = 28, kProgressSize = 22, kRowSize = 22;
constexpr float kStarSpread = 15;  // points either side of "starsPos" for two stars

constexpr PlacedLabel kHeadings[] = {
    {"labelLevel", "Level", kHeadingSize, kHeadingColour},
    {"labelStar", "Stars", kHeadingSize, kHeadingColour},
    {"labelScore", "Score", kHeadingSize, kHeadingColour},
};

// The board's own zone names (they differ from the zone cards' in case).
constexpr std::array<const char*, progress::kPlayableZoneCount> kZoneNames = {
    "Morning Star", "Double Trouble", "Inside the Blue", "Match Three"};

float heightOf(const Node* item, const char* child) {
  const Node* node = FindNamed(item, child);
  return node ? node->getContentSize().height : 0;
}

// The tag decides which child is measured, so an item must be tagged before it is measured. When
// that child is missing the height is 0, and the next item is laid over this one.
float itemHeight(const Node* item) {
  return heightOf(
      item, item->getTag() == LeaderboardScreenAsset::kZoneHeaderTag ? "BgNode" : "forscroll");
}

// "01" to "09", then "10" to "15".
std::string twoDigits(int n) {
  return (n <= 9 ? "0" : "") + std::to_string(n);
}

}  // namespace

LeaderboardScreenAsset* LeaderboardScreenAsset::createWithName(const std::string& name,
                                                               Node* parent) {
  return CreateAssetWithName<LeaderboardScreenAsset>(name, kDocument, parent);
}

bool LeaderboardScreenAsset::initWithName(const std::string& name, const std::string& file,
                                          Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  // InitChilds finds the close button that CreateEventListener attaches to, so it has to run
  // first.
  InitChilds();
  CreateEventListener();
  return true;
}

void LeaderboardScreenAsset::InitChilds() {
  m_closeButton = dynamic_cast<LHSprite*>(FindNamed(this, "popBackButton"));
  if (Node* unused = FindNamed(this, "leaderboardButton")) unused->setVisible(false);
  for (const PlacedLabel& heading : kHeadings) AddPlacedLabel(this, heading);
  CreateScoreBoard();
}

// Returns nullptr when the header document does not load; the caller then leaves it out. The zone
// indexes kZoneNames unchecked, so it must be below kPlayableZoneCount.
LHAsset* LeaderboardScreenAsset::AddZoneHeader(int zone) {
  LHAsset* header = LHAsset::createWithName(std::to_string(zone), kZoneHeaderDocument, this);
  if (!header) return nullptr;
  header->setTag(kZoneHeaderTag);
  Label* title =
      AddLabelAt(header, FindNamed(header, "zoneTitle"), "", kZoneNameSize, kZoneNameColour);
  title->setString(kZoneNames[zone]);
  GameEngine* engine = GameEngine::GetInstance();
  const int won = engine->GetTotalZoneStarsWon(zone);
  const int max = engine->zoneMaxStars[zone];
  if (Node* bar = FindNamed(header, "roomBar")) {
    // The bar's width is the won share of the zone's stars: 12 of 15 gives a scale of 0.8. The
    // test on max avoids a division by zero and leaves the bar empty.
    bar->setScaleX(max > 0 ? float(won) / float(max) : 0.0f);
    bar->setScaleY(1.0f);
  }
  const Node* place = FindNamed(header, "labelZoneProgress");
  Label* progress = AddLabelAt(header, place, std::to_string(won) + " / " + std::to_string(max),
                               kProgressSize, kLabelDefault);
  // Takes over the placeholder's z-order, so the document decides how the text is layered.
  if (place) progress->setLocalZOrder(place->getLocalZOrder());
  return header;
}

// Puts one or two star sprites around "starsPos", or around the row's origin when that node is
// missing. The number of sprites follows what the level can award, not what was won.
void LeaderboardScreenAsset::AddRowStars(LHAsset* row, int index, const Color3B& tint) {
  const LevelRecord& record = LevelData::GetInstance()->levels[index];
  // A locked level shows empty stars whatever its record holds.
  const int won = record.locked ? 0 : record.starsWon;
  const Node* place = FindNamed(row, "starsPos");
  const Vec2 centre = place ? place->getPosition() : Vec2();
  auto star = [&](bool filled, float dx) {
    LHSprite* s =
        LHSprite::createWithFile(filled ? "lbStarFilled.png" : "lbStarEmpty.png", "Images/", row);
    if (!s) return;
    s->setPosition(centre.x + dx, centre.y);
    s->setColor(tint);
  };
  if (progress::maxStarsOfLevel(index) == 1) {
    star(won >= 1, 0);
  } else {
    // Stars fill from the left: with one star won, the sprite at -15 is filled and the one at +15
    // is empty.
    star(won >= 1, -kStarSpread);
    star(won >= 2, kStarSpread);
  }
}

// The index counts through all zones, while the number shown restarts in each zone. With 15 levels
// to a zone, index 17 is shown as "03".
LHAsset* LeaderboardScreenAsset::AddLevelRow(int index) {
  LHAsset* row = LHAsset::createWithName(std::to_string(index), kRowDocument, this);
  if (!row) return nullptr;
  row->setTag(kLevelRowTag);
  const bool even = index % 2 == 0;
  const Color3B colour = kRowColour;
  const int number = index % progress::kLevelsPerZone + 1;
  const int best = LevelData::GetInstance()->levels[index].highScore;
  AddLabelAt(row, FindNamed(row, "labelLevelNo"), twoDigits(number), kRowSize, colour);
  AddLabelAt(row, FindNamed(row, "labelLevelScore"), std::to_string(best), kRowSize, colour);
  // Hiding the stripe does not change its content size, so itemHeight measures striped and plain
  // rows alike.
  if (Node* stripe = FindNamed(row, "forscroll")) stripe->setVisible(even);
  AddRowStars(row, index, colour);
  return row;
}

// Works in two passes because y grows upwards: the full height must be known before the first item
// can be placed at the top.
void LeaderboardScreenAsset::CreateScoreBoard() {
  float total = 0;
  auto append = [&](LHAsset* item) {
    // An item that failed to load adds no height and is not listed, so it leaves no gap.
    if (!item) return;
    total += itemHeight(item);
    m_boardItems->addObject(item);
  };
  for (int j = 0; j < progress::kLevelCount; ++j) {
    // The first level of each zone is preceded by that zone's header.
    if (j % progress::kLevelsPerZone == 0) append(AddZoneHeader(j / progress::kLevelsPerZone));
    append(AddLevelRow(j));
  }
  const Node* area = FindNamed(this, "scrollArea");
  const Size areaSize = area ? area->getContentSize() : Size();
  ScrollView* view = ScrollView::create();
  view->setDirection(ScrollView::Direction::VERTICAL);
  view->setContentSize(areaSize);
  view->setInnerContainerSize(Size(areaSize.width, total + kListFoot));
  view->setBounceEnabled(true);
  view->setAnchorPoint(Vec2(0.5f, 0.5f));
  if (area) view->setPosition(area->getPosition());
  const float x = view->getContentSize().width / 2;
  float y = view->getInnerContainerSize().height;
  // Each item is placed by its centre, then y drops by its full height. For an inner height of
  // 130, a header of 60 and a row of 40 land at 100 and 50, leaving the 30 points of kListFoot
  // below.
  for (const RefPtr<Ref>& object : *m_boardItems) {
    auto* item = static_cast<Node*>(object.get());
    const float h = itemHeight(item);
    // The item must leave the overlay before the scroll view can adopt it. The reference held by
    // m_boardItems keeps it alive in between.
    item->removeFromParentAndCleanup(false);
    view->addChild(item);
    item->setPosition(x, y - h / 2);
    y -= h;
  }
  addChild(view);
  m_scrollView = view;
}

void LeaderboardScreenAsset::CreateEventListener() {
  m_touchListener = MakeControlListener(this);
  Node* const controls[] = {m_closeButton};
  AttachToControls(m_touchListener, controls, 1);
}

bool LeaderboardScreenAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  return PressOverlayControl(touch, event);
}

void LeaderboardScreenAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!ReleasedOnControl(touch, event)) return;
  if (TargetName(event) == "popBackButton")
    NotificationCenter::getInstance()->postNotification(notification::kRemoveLeaderboard);
}

}  // namespace cf

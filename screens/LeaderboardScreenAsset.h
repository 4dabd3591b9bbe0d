#pragma once
// The local score board ("LeaderBoardAsset.lhasset"): every level, zone by
// zone, with its number in the zone, its best score and its stars, in a
// vertically scrolling list under a header per zone with the zone's star
// bar. A snapshot of the saved progress taken when it is made; the main
// menu and the result screen slide it in and out. Its close control posts
// "RemoveLeaderboard".

#include <string>

#include "engine/base/Collections.h"
#include "runtime/LHAsset.h"

namespace cf {

class Event;
class EventListenerTouchOneByOne;
class LHSprite;
class ScrollView;
class Touch;

class LeaderboardScreenAsset : public LHAsset {
 public:
  static constexpr const char* kDocument = "LeaderBoardAsset.lhasset";
  static constexpr const char* kZoneHeaderDocument = "ZoneTitleAssetLB.lhasset";
  static constexpr const char* kRowDocument = "LevelLB.lhasset";
  static constexpr int kZoneHeaderTag = 7;
  static constexpr int kLevelRowTag = 17;
  static constexpr float kListFoot = 30;  // points left under the last row

  // Autoreleased and added to `parent`, or nullptr.
  static LeaderboardScreenAsset* createWithName(const std::string& name, Node* parent);
  bool initWithName(const std::string& name, const std::string& file, Node* parent) override;

  void InitChilds();
  void CreateScoreBoard();
  void CreateEventListener();
  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

  LHSprite* getCloseButton() const { return m_closeButton; }
  ScrollView* getScrollView() const { return m_scrollView; }
  // Zone headers and level rows, top to bottom.
  const RefArray* getBoardItems() const { return m_boardItems.get(); }

 private:
  LHAsset* AddZoneHeader(int zone);
  LHAsset* AddLevelRow(int index);
  void AddRowStars(LHAsset* row, int index, const Color3B& tint);

  LHSprite* m_closeButton = nullptr;  // non-owning, in the asset's tree
  RefPtr<RefArray> m_boardItems = RefPtr<RefArray>::adopt(new RefArray());
  ScrollView* m_scrollView = nullptr;                     // non-owning, a child
  EventListenerTouchOneByOne* m_touchListener = nullptr;  // owned by the dispatcher
};

}  // namespace cf

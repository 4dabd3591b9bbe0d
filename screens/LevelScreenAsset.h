#pragma once
// The level grid of the main menu: one tile per level of the current zone
// with its number, its state (locked, open, cleared) and its stars, and a bar
// of the zone's stars. The menu keeps one grid and refreshes it for the zone
// each time it shows it; its levels take taps only while it is shown. A tap
// on an open level makes it the current level and posts "LaunchLevel". A
// level the game's content does not hold yet shows and acts as locked. An
// open level with a kept run carries a watch badge (WatchOffer.h).
//
// The level nodes are the document's nodes tagged "TAG_LEVEL_NODE" in
// document order; the one at grid position i carries LevelPos levelNo i and
// gets the tile named "i" showing the number i + 1.

#include <string>

#include "engine/base/Collections.h"
#include "runtime/LHAsset.h"

namespace cf {

class Event;
class EventListenerTouchOneByOne;
class Label;
class LHSprite;
class Touch;

class LevelScreenAsset : public LHAsset {
 public:
  // Autoreleased.
  static LevelScreenAsset* createWithName(const std::string& name, const std::string& file,
                                          Node* parent);
  bool initWithName(const std::string& name, const std::string& file, Node* parent) override;

  void InitChildrens();
  void InitLevels();
  void CreateListener();
  // Fills every tile, the bar and the label for currentZone, then takes taps.
  void UpdateZoneProgress();
  // The state frame of the tile at grid position `position`.
  void UpdateLevelProgress(int position);
  void SetTouch(bool on);
  bool isTouchOn() const { return m_touchOn; }

  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

  int levelCount() const { return int(m_levelNodes ? m_levelNodes->count() : 0); }
  Node* getLevelNode(int position) const;
  LHAsset* getLevelTile(int position) const;
  Label* getProgressLabel() const { return m_zoneProgressLabel; }
  LHSprite* getProgressStrip() const { return m_zoneProgressStrip; }

 private:
  // Level index of a level node in the current zone.
  static int LevelIndexOf(const Node* levelNode);

  LHSprite* m_zoneProgressStrip = nullptr;  // non-owning, in the tree
  Label* m_zoneProgressLabel = nullptr;
  RefPtr<RefArray> m_levelAssets;
  RefPtr<RefArray> m_levelNodes;
  RefPtr<EventListenerTouchOneByOne> m_touchListener;  // the template; never registered
  bool m_touchOn = false;
};

}  // namespace cf

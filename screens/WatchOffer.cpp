/*
 * Offers the replay of a level's kept run in two places, and makes a control only where such a run
 * exists. The result screen's button has no listener here, as that screen handles its touches. A
 * tile's badge is made once, found again by its name, and carries its own listener; the level it
 * plays travels in its tag.
 */
#include "screens/WatchOffer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "game/GameSound.h"
#include "game/PillButton.h"
#include "game/ReplayStore.h"
#include "game/ReplayWatch.h"
#include "screens/OverlayControls.h"

namespace cf {

namespace {

constexpr const char* kBadgeName = "watchBadge";
// The result screen's button sits right of "next", in the row of play
// buttons (design points, y up); the badge at a tile's top right corner.
constexpr Vec2 kResultButtonAt{896, 90};
constexpr float kResultButtonHeight = 60;
constexpr float kBadgeHeight = 34;
constexpr Vec2 kBadgeInset{14, 10};  // from the tile's top right corner, points
constexpr int kBadgeZ = 10;
constexpr const char* kBadgeText = "\xe2\x96\xb6";  // "▶"

}  // namespace

PillButton* AddResultWatchButton(Node* layer, int levelNumber) {
  if (!layer || !replay::hasKeptRun(levelNumber)) return nullptr;
  PillButton* button = PillButton::create(kWatchButtonName, "WATCH", kResultButtonHeight);
  // The spot is given in design points, so it is converted to the layer's own space.
  button->setPosition(layer->convertToNodeSpace(kResultButtonAt));
  layer->addChild(button);
  return button;
}

PillButton* GetTileWatchBadge(const Node* levelNode) {
  return levelNode ? dynamic_cast<PillButton*>(levelNode->getChildByName(kBadgeName)) : nullptr;
}

void ShowTileWatchBadge(Node* levelNode, int levelNumber, bool offered) {
  if (!levelNode) return;
  const bool shown = offered && replay::hasKeptRun(levelNumber);
  PillButton* badge = GetTileWatchBadge(levelNode);
  // Tiles with nothing to offer do not get a hidden badge.
  if (!badge && !shown) return;
  if (!badge) {
    badge = PillButton::create(kBadgeName, kBadgeText, kBadgeHeight);
    const Size tile = levelNode->getContentSize();
    // On a 100 by 100 tile this gives (86, 90).
    badge->setPosition(Vec2(tile.width, tile.height) - kBadgeInset);
    levelNode->addChild(badge, kBadgeZ);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch* t, Event* e) { return PressOverlayControl(t, e); };
    listener->onTouchEnded = [badge](Touch* t, Event* e) {
      if (!ReleasedOnControl(t, e)) return;
      GameSound::GetInstance()->StopAllMusic();
      // The tag is read at the tap, so the listener made once follows later changes of level.
      replay::WatchKeptRun(badge->getTag());
    };
    badge->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, badge);
  }
  badge->setTag(levelNumber);
  badge->setVisible(shown);
}

// Pausing leaves the badge visible and its listener registered; without a badge there is nothing
// to switch.
void SetTileWatchTouch(Node* levelNode, bool on) {
  PillButton* badge = GetTileWatchBadge(levelNode);
  if (!badge) return;
  if (on)
    badge->getEventDispatcher()->resumeEventListenersForTarget(badge);
  else
    badge->getEventDispatcher()->pauseEventListenersForTarget(badge);
}

}  // namespace cf

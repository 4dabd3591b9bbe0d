#pragma once
// The level's listeners: drop touches on "touchNode", the restart and pause
// buttons of the bottom HUD and the mechanics' own controls (pumps), and the
// keys: Space picks the next shape up at the band's middle and drops the
// held one, the arrows move it over the band, the back key pauses and, while
// paused, leaves for the menu; the pause overlay's focus walks its buttons.

#include <optional>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class KeyFocus;
class LevelComponent;
class LevelScene;
class Node;
class Touch;

class LevelInput {
 public:
  // The level is not owned: it owns this.
  explicit LevelInput(LevelScene& level) : level_(level) {}

  // Adds the listeners to the level's controls, and the pause focus to its
  // pause overlay; once, after the level's nodes and mechanics are set up.
  void CreateEventListener();
  // Moves a shape the keys hold by the arrows held, `dt` seconds' worth.
  void MoveHeldByKeys(float dt);
  // Where a finger pressed at `press` and let go at `release` (scene points)
  // drops the next shape, in scene points, as a finger's play does; none
  // when that play drops nothing (a press off the band or on a button or a
  // pump, a release off the band). The hint puts its ghost there.
  std::optional<Vec2> DropPointOfPlay(Vec2 press, Vec2 release) const;
  // Over the pause overlay's buttons; null without an overlay.
  KeyFocus* pauseFocus() const { return pauseFocus_; }

 private:
  bool onLevelTouchBegan(Touch* touch, Event* event);
  void onLevelTouchMoved(Touch* touch, Event* event);
  void onLevelTouchEnded(Touch* touch, Event* event);
  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);
  void onKeyPressed(int keyCode, Event* event);
  void onKeyReleased(int keyCode, Event* event);
  void KeyPickOrDrop();
  // Where a finger picks, holds and drops (scene points), and the finger's
  // place for the held shape, kept inside "touchNode".
  bool TakesDropAt(Vec2 scenePoint) const;
  Vec2 IntoDropBand(Vec2 scenePoint) const;
  bool PointIsOnControl(Vec2 scenePoint) const;
  // The mechanic whose control `node` is, or null.
  LevelComponent* ownerOf(const Node* node) const;

  LevelScene& level_;
  RefPtr<EventListenerTouchOneByOne> levelTouchListener_;
  RefPtr<EventListenerTouchOneByOne> buttonTouchListener_;
  RefPtr<EventListenerKeyboard> keyboardListener_;
  KeyFocus* pauseFocus_ = nullptr;  // in the pause overlay's tree

  // The keys' finger (scene points, on the band) while they hold a shape.
  Vec2 keyFinger_;
  bool keyHolding_ = false;
  int keyStepX_ = 0;  // arrows held: -1, 0, +1 on each axis
  int keyStepY_ = 0;
};

}  // namespace cf

/*
 * Turns touches and keys into picks, moves and drops on the level's shape queue, and into pause,
 * restart and the mechanics' own controls. CreateEventListener wires the callbacks; a drag then
 * runs from onLevelTouchBegan through onLevelTouchMoved to onLevelTouchEnded, with finger points
 * pulled into the band on the way. The keys play through a pretend finger, keyFinger_:
 * onKeyPressed notes the arrows and picks or drops, and MoveHeldByKeys carries the shape along as
 * time passes. Both ways of playing ask the level's TakesDrops first, since a pause or the end of
 * the level can come in the middle of either.
 */
#include "game/LevelInput.h"

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputSystem.h"
#include "game/KeyFocus.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/PauseScreenAsset.h"
#include "game/SceneRoutes.h"
#include "game/ShapeQueue.h"
#include "game/TouchTargets.h"

namespace cf {

void LevelInput::CreateEventListener() {
  const LevelNodes& nodes = level_.nodes();
  levelTouchListener_ = EventListenerTouchOneByOne::create();
  // Swallowing means that a touch claimed in onTouchBegan is not offered to the listeners after
  // this one, so one finger never both drags a shape and presses a button.
  levelTouchListener_->setSwallowTouches(true);
  levelTouchListener_->onTouchBegan = [this](Touch* t, Event* e) {
    return onLevelTouchBegan(t, e);
  };
  levelTouchListener_->onTouchMoved = [this](Touch* t, Event* e) { onLevelTouchMoved(t, e); };
  levelTouchListener_->onTouchEnded = [this](Touch* t, Event* e) { onLevelTouchEnded(t, e); };
  if (nodes.touchNode)
    level_.getEventDispatcher()->addEventListenerWithSceneGraphPriority(levelTouchListener_.get(),
                                                                        nodes.touchNode);

  buttonTouchListener_ = EventListenerTouchOneByOne::create();
  buttonTouchListener_->setSwallowTouches(true);
  buttonTouchListener_->onTouchBegan = [this](Touch* t, Event* e) {
    return onButtonTouchBegan(t, e);
  };
  buttonTouchListener_->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  std::vector<Node*> buttons = {nodes.restartButton, nodes.pauseButton};
  // The controls are gathered once, here: one that a mechanic adds later gets no listener, though
  // ownerOf and PointIsOnControl would find it.
  for (const auto& component : level_.components())
    for (Node* control : component->controls()) buttons.push_back(control);
  AttachToControls(buttonTouchListener_.get(), buttons.data(), int(buttons.size()));

  keyboardListener_ = EventListenerKeyboard::create();
  keyboardListener_->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* e) {
    onKeyPressed(int(code), e);
  };
  keyboardListener_->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) {
    onKeyReleased(int(code), e);
  };
  level_.getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener_.get(),
                                                                      &level_);

  if (Node* overlay = nodes.pauseScreen) {
    // The pause overlay runs while the level is held, so its focus lives there.
    pauseFocus_ = KeyFocus::create([overlay](const Node* n) { return IsWithin(n, overlay); });
    // The member is a plain pointer, so it is good only while the overlay keeps this child.
    overlay->addChild(pauseFocus_, kKeyFocusZ);
  }
}

LevelComponent* LevelInput::ownerOf(const Node* node) const {
  for (const auto& component : level_.components())
    for (Node* control : component->controls())
      if (control == node) return component.get();
  return nullptr;
}

bool LevelInput::onLevelTouchBegan(Touch* touch, Event*) {
  // Returning false leaves the touch unclaimed, and its moves and end then do not come here.
  if (!level_.TakesDrops()) return false;
  if (!TakesDropAt(touch->getLocation())) return false;
  if (PointIsOnControl(touch->getLocation())) return false;
  keyHolding_ = false;  // a finger takes over from the keys
  level_.queue().PickShape(IntoDropBand(touch->getLocation()) + Vec2(0, level::kFingerOffset));
  return true;
}

// The band of "touchNode" and the strip below it down to the window's edge,
// where the buttons sit: a finger there nobody sees as outside the band.
bool LevelInput::TakesDropAt(Vec2 scenePoint) const {
  Node* band = level_.nodes().touchNode;
  if (!band) return false;
  // The lower limit is the window's visible edge, not the band's: a local y of -40 passes while
  // the point is still on screen. The sides and the top are checked in the band's own space, so
  // its scale and position count.
  if (scenePoint.y < Director::getInstance()->getVisibleOrigin().y) return false;
  const Vec2 local = band->convertToNodeSpace(scenePoint);
  const Size size = band->getContentSize();
  return local.x >= 0 && local.x <= size.width && local.y <= size.height;
}

// The buttons and pumps below and beside the band answer their own touches.
bool LevelInput::PointIsOnControl(Vec2 scenePoint) const {
  const LevelNodes& nodes = level_.nodes();
  if (PointIsOnNode(scenePoint, nodes.restartButton) ||
      PointIsOnNode(scenePoint, nodes.pauseButton))
    return true;
  for (const auto& component : level_.components())
    for (Node* control : component->controls())
      if (PointIsOnNode(scenePoint, control)) return true;
  return false;
}

std::optional<Vec2> LevelInput::DropPointOfPlay(Vec2 press, Vec2 release) const {
  // The press passes the same place checks as in onLevelTouchBegan; the release needs only the
  // drop area, so letting go over a button still drops. Keep the two in step, or the hint will
  // show a play that a finger cannot make.
  if (!TakesDropAt(press) || PointIsOnControl(press) || !TakesDropAt(release)) return std::nullopt;
  return level_.queue().RaisedToWaterLevel(IntoDropBand(release) + Vec2(0, level::kFingerOffset));
}

// A finger below the band holds its shape as if on the band's lower edge.
Vec2 LevelInput::IntoDropBand(Vec2 scenePoint) const {
  Node* band = level_.nodes().touchNode;
  if (!band) return scenePoint;
  Vec2 local = band->convertToNodeSpace(scenePoint);
  // Only y is raised: local (120, -40) becomes (120, 0), and x stays as it is. Without a band the
  // point comes back unchanged.
  local.y = std::max(local.y, 0.0f);
  return band->convertToWorldSpace(local);
}

// A drag that began in play can outlive it: a pause (by the back key or a
// second finger), a failure or the end of the level come while it is held.
void LevelInput::onLevelTouchMoved(Touch* touch, Event*) {
  // Both ends are clamped before subtracting, so the shape follows the clamped finger. From local
  // y 10 to -30 the step is -10, not -40, and coming back up moves nothing until the finger passes
  // the edge again.
  if (level_.TakesDrops())
    level_.queue().MoveShape(IntoDropBand(touch->getLocation()) -
                             IntoDropBand(touch->getPreviousLocation()));
}

void LevelInput::onLevelTouchEnded(Touch* touch, Event*) {
  ShapeQueue& queue = level_.queue();
  // The drop is decided where the finger lets go, not where it began. The current shape is checked
  // in the other branch because play may have ended with none held.
  if (level_.TakesDrops() && TakesDropAt(touch->getLocation()))
    queue.ReleaseShape(IntoDropBand(touch->getLocation()) + Vec2(0, level::kFingerOffset));
  else if (queue.getCurrentShape())
    queue.MoveBackShapeToPos();  // nothing falls: the shape goes back to the queue
}

bool LevelInput::onButtonTouchBegan(Touch* touch, Event* event) {
  if (!level_.TakesDrops()) return false;
  Node* target = event->getCurrentTarget();
  LevelComponent* owner = ownerOf(target);
  // No owner means restart or pause, which PressButton answers; a mechanic decides for itself
  // whether to claim the touch.
  if (!owner) return PressButton(touch, event);
  if (!TouchIsOnTarget(touch, event)) return false;
  return owner->onControlBegan(target);
}

void LevelInput::onButtonTouchEnded(Touch* touch, Event* event) {
  Node* target = event->getCurrentTarget();
  // The owner hears of the end before the place is checked, so a control held down is let go even
  // when the finger has slid off it.
  if (LevelComponent* owner = ownerOf(target)) owner->onControlEnded(target);
  if (!TouchIsOnTarget(touch, event)) return;
  const LevelNodes& nodes = level_.nodes();
  if (target == nodes.restartButton)
    level_.Restart();
  else if (target == nodes.pauseButton)
    level_.PauseGame();
}

void LevelInput::onKeyPressed(int keyCode, Event*) {
  using Key = EventKeyboard::KeyCode;
  const auto key = Key(keyCode);
  // Keys that the pause focus uses stop here, so walking the overlay's buttons leaves no arrow
  // step behind for play.
  if (level_.isPaused() && pauseFocus_ && pauseFocus_->onKey(key, true)) return;
  switch (key) {
    case Key::KEY_LEFT_ARROW:
      keyStepX_ = -1;
      break;
    case Key::KEY_RIGHT_ARROW:
      keyStepX_ = 1;
      break;
    case Key::KEY_UP_ARROW:
      keyStepY_ = 1;
      break;
    case Key::KEY_DOWN_ARROW:
      keyStepY_ = -1;
      break;
    case Key::KEY_SPACE:
      KeyPickOrDrop();
      break;
    default:
      break;
  }
}

void LevelInput::KeyPickOrDrop() {
  Node* band = level_.nodes().touchNode;
  if (!level_.TakesDrops() || !band) return;
  ShapeQueue& queue = level_.queue();
  // The drop comes before the checks for a new pick: letting go must work even when the queue is
  // empty or a finger is on the screen.
  if (keyHolding_) {
    keyHolding_ = false;
    queue.ReleaseShape(keyFinger_ + Vec2(0, level::kFingerOffset));
    return;
  }
  // While a finger is down the keys may not pick, as both would then steer the one current shape.
  if (queue.getHudShapes()->count() == 0 || InputSystem::getActiveTouchCount() > 0) return;
  const Size size = band->getContentSize();
  keyFinger_ = band->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  keyHolding_ = true;
  queue.PickShape(keyFinger_ + Vec2(0, level::kFingerOffset));
}

void LevelInput::MoveHeldByKeys(float dt) {
  if (!keyHolding_ || !level_.TakesDrops() || (keyStepX_ == 0 && keyStepY_ == 0)) return;
  // No null check is needed: keyHolding_ is set only in KeyPickOrDrop, after the band was found.
  Node* band = level_.nodes().touchNode;
  const Size size = band->getContentSize();
  Vec2 local = band->convertToNodeSpace(keyFinger_);
  local.x = std::clamp(local.x + float(keyStepX_) * level::kKeyMoveSpeed * dt, 0.0f, size.width);
  local.y = std::clamp(local.y + float(keyStepY_) * level::kKeyMoveSpeed * dt, 0.0f, size.height);
  const Vec2 to = band->convertToWorldSpace(local);
  // The shape moves by what is left after clamping, not by the step asked for. In an unscaled band
  // 300 wide, a step of 5 from x 298 ends at 300 and moves the shape by 2, so shape and finger
  // stay together at the edges.
  level_.queue().MoveShape(to - keyFinger_);
  keyFinger_ = to;
}

void LevelInput::onKeyReleased(int keyCode, Event*) {
  using Key = EventKeyboard::KeyCode;
  const auto key = Key(keyCode);
  // Releases go to the focus even when not paused, so a key pressed in the overlay and let go
  // after resuming is still seen as released.
  if (pauseFocus_) pauseFocus_->onKey(key, false);
  // A release clears the step only if it still points that way. Press left, then right, then let
  // left go: the step stays 1. Letting right go then gives 0, even if left was pressed again
  // before right.
  if ((key == Key::KEY_LEFT_ARROW && keyStepX_ < 0) ||
      (key == Key::KEY_RIGHT_ARROW && keyStepX_ > 0))
    keyStepX_ = 0;
  if ((key == Key::KEY_DOWN_ARROW && keyStepY_ < 0) || (key == Key::KEY_UP_ARROW && keyStepY_ > 0))
    keyStepY_ = 0;
  // The back key acts on release, so holding it down cannot pause and then leave for the menu in
  // one press.
  if (key != Key::KEY_BACK || !level_.isPlaying()) return;
  if (level_.isPaused())
    ReplaceWithMainMenu(level::kSceneFade);
  else
    level_.PauseGame();
}

}  // namespace cf

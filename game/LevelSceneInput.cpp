// The level's listeners: drop touches on "touchNode", the restart and pause
// buttons of the bottom HUD, the keys (drops by Space and the arrows, the
// back key, the pause overlay's focus), and the boundary rule of the
// scene's contact callbacks.

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/DrawNode.h"
#include "game/GameSound.h"
#include "game/KeyFocus.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/PauseScreenAsset.h"
#include "game/SceneRoutes.h"
#include "game/TouchTargets.h"
#include "game/Utility.h"
#include "runtime/physics/LHContactInfo.h"

namespace cf {

void LevelScene::CreateEventListener() {
  levelTouchListener_ = EventListenerTouchOneByOne::create();
  levelTouchListener_->setSwallowTouches(true);
  levelTouchListener_->onTouchBegan = [this](Touch* t, Event* e) {
    return onLevelTouchBegan(t, e);
  };
  levelTouchListener_->onTouchMoved = [this](Touch* t, Event* e) { onLevelTouchMoved(t, e); };
  levelTouchListener_->onTouchEnded = [this](Touch* t, Event* e) { onLevelTouchEnded(t, e); };
  if (touchNode_)
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(levelTouchListener_.get(),
                                                                 touchNode_);

  buttonTouchListener_ = EventListenerTouchOneByOne::create();
  buttonTouchListener_->setSwallowTouches(true);
  buttonTouchListener_->onTouchBegan = [this](Touch* t, Event* e) {
    return onButtonTouchBegan(t, e);
  };
  buttonTouchListener_->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  std::vector<Node*> buttons = {restartButton_, pauseButton_};
  for (const RefPtr<Ref>& flow : *waterFlows_)
    buttons.push_back(LHNodeProtocol::LHGetNodeProtocol(static_cast<Node*>(flow.get()))
                          ->getChildNodeWithName("pump"));
  AttachToControls(buttonTouchListener_.get(), buttons.data(), int(buttons.size()));

  keyboardListener_ = EventListenerKeyboard::create();
  keyboardListener_->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* e) {
    onKeyPressed(int(code), e);
  };
  keyboardListener_->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) {
    onKeyReleased(int(code), e);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener_.get(), this);

  if (pauseScreen_) {
    // The pause overlay runs while the level is held, so its focus lives there.
    pauseFocus_ = KeyFocus::create([this](const Node* n) { return IsWithin(n, pauseScreen_); });
    pauseScreen_->addChild(pauseFocus_, kKeyFocusZ);
  }
}

bool LevelScene::onLevelTouchBegan(Touch* touch, Event*) {
  if (!TakesDrops()) return false;
  if (!TakesDropAt(touch->getLocation())) return false;
  if (PointIsOnControl(touch->getLocation())) return false;
  keyHolding_ = false;  // a finger takes over from the keys
  PickShape(IntoDropBand(touch->getLocation()) + Vec2(0, level::kFingerOffset));
  return true;
}

// The band of "touchNode" and the strip below it down to the window's edge,
// where the buttons sit: a finger there nobody sees as outside the band.
bool LevelScene::TakesDropAt(Vec2 scenePoint) const {
  if (!touchNode_) return false;
  if (scenePoint.y < Director::getInstance()->getVisibleOrigin().y) return false;
  const Vec2 local = touchNode_->convertToNodeSpace(scenePoint);
  const Size band = touchNode_->getContentSize();
  return local.x >= 0 && local.x <= band.width && local.y <= band.height;
}

// The buttons and pumps below and beside the band answer their own touches.
bool LevelScene::PointIsOnControl(Vec2 scenePoint) const {
  if (PointIsOnNode(scenePoint, restartButton_) || PointIsOnNode(scenePoint, pauseButton_))
    return true;
  for (const RefPtr<Ref>& flow : *waterFlows_)
    if (PointIsOnNode(scenePoint, LHNodeProtocol::LHGetNodeProtocol(static_cast<Node*>(flow.get()))
                                      ->getChildNodeWithName("pump")))
      return true;
  return false;
}

std::optional<Vec2> LevelScene::DropPointOfPlay(Vec2 press, Vec2 release) const {
  if (!TakesDropAt(press) || PointIsOnControl(press) || !TakesDropAt(release)) return std::nullopt;
  return RaisedToWaterLevel(IntoDropBand(release) + Vec2(0, level::kFingerOffset));
}

// A finger below the band holds its shape as if on the band's lower edge.
Vec2 LevelScene::IntoDropBand(Vec2 scenePoint) const {
  if (!touchNode_) return scenePoint;
  Vec2 local = touchNode_->convertToNodeSpace(scenePoint);
  local.y = std::max(local.y, 0.0f);
  return touchNode_->convertToWorldSpace(local);
}

// A drag that began in play can outlive it: a pause (by the back key or a
// second finger), a failure or the end of the level come while it is held.
bool LevelScene::TakesDrops() const {
  return playing_ && !paused_ && !failed_;
}

void LevelScene::onLevelTouchMoved(Touch* touch, Event*) {
  if (TakesDrops())
    MoveShape(IntoDropBand(touch->getLocation()) - IntoDropBand(touch->getPreviousLocation()));
}

void LevelScene::onLevelTouchEnded(Touch* touch, Event*) {
  if (TakesDrops() && TakesDropAt(touch->getLocation()))
    ReleaseShape(IntoDropBand(touch->getLocation()) + Vec2(0, level::kFingerOffset));
  else if (currentShape_)
    MoveBackShapeToPos();  // nothing falls: the shape goes back to the queue
}

bool LevelScene::onButtonTouchBegan(Touch* touch, Event* event) {
  if (!playing_ || paused_ || failed_) return false;
  if (TargetName(event) != "pump") return PressButton(touch, event);
  if (!TouchIsOnTarget(touch, event)) return false;
  StartWaterFlow(event->getCurrentTarget());
  return true;
}

void LevelScene::onButtonTouchEnded(Touch* touch, Event* event) {
  const std::string name = TargetName(event);
  // A pump acts only while held: a finger that slides off before letting go
  // stops it too.
  if (name == "pump") StopWaterFlow(event->getCurrentTarget());
  if (!TouchIsOnTarget(touch, event)) return;
  if (name == "restartButtonBG") {
    playing_ = false;
    ReplaceWithLevel(CurrentLevelNumber(), level::kSceneFade);
  } else if (name == "pauseButton") {
    PauseGame();
  }
}

void LevelScene::onKeyPressed(int keyCode, Event*) {
  using Key = EventKeyboard::KeyCode;
  const auto key = Key(keyCode);
  if (paused_ && pauseFocus_ && pauseFocus_->onKey(key, true)) return;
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

void LevelScene::KeyPickOrDrop() {
  if (!TakesDrops() || !touchNode_) return;
  if (keyHolding_) {
    keyHolding_ = false;
    ReleaseShape(keyFinger_ + Vec2(0, level::kFingerOffset));
    return;
  }
  if (hudShapes_->count() == 0 || InputSystem::getActiveTouchCount() > 0) return;
  const Size band = touchNode_->getContentSize();
  keyFinger_ = touchNode_->convertToWorldSpace(Vec2(band.width / 2, band.height / 2));
  keyHolding_ = true;
  PickShape(keyFinger_ + Vec2(0, level::kFingerOffset));
}

void LevelScene::MoveHeldByKeys(float dt) {
  if (!keyHolding_ || !TakesDrops() || (keyStepX_ == 0 && keyStepY_ == 0)) return;
  const Size band = touchNode_->getContentSize();
  Vec2 local = touchNode_->convertToNodeSpace(keyFinger_);
  local.x = std::clamp(local.x + float(keyStepX_) * level::kKeyMoveSpeed * dt, 0.0f, band.width);
  local.y = std::clamp(local.y + float(keyStepY_) * level::kKeyMoveSpeed * dt, 0.0f, band.height);
  const Vec2 to = touchNode_->convertToWorldSpace(local);
  MoveShape(to - keyFinger_);
  keyFinger_ = to;
}

void LevelScene::onKeyReleased(int keyCode, Event*) {
  using Key = EventKeyboard::KeyCode;
  const auto key = Key(keyCode);
  if (pauseFocus_) pauseFocus_->onKey(key, false);
  if ((key == Key::KEY_LEFT_ARROW && keyStepX_ < 0) ||
      (key == Key::KEY_RIGHT_ARROW && keyStepX_ > 0))
    keyStepX_ = 0;
  if ((key == Key::KEY_DOWN_ARROW && keyStepY_ < 0) || (key == Key::KEY_UP_ARROW && keyStepY_ > 0))
    keyStepY_ = 0;
  if (keyCode != int(EventKeyboard::KeyCode::KEY_BACK) || !playing_) return;
  if (paused_)
    ReplaceWithMainMenu(level::kSceneFade);
  else
    PauseGame();
}

bool LevelScene::shouldDisableContactBetweenNodes(Node*, Node*) {
  return false;
}

void LevelScene::didBeginContact(const LHContactInfo& contact) {
  Utility* u = Utility::GetInstance();
  auto shapeMeetsBoundary = [u](Node* shape, Node* other) {
    return shape && other && u->isShape(shape) != "NULL" && u->isBoundary(other);
  };
  if (!shapeMeetsBoundary(contact.nodeA, contact.nodeB) &&
      !shapeMeetsBoundary(contact.nodeB, contact.nodeA))
    return;
  if (!failed_) {
    Node* shape = u->isShape(contact.nodeA) != "NULL" ? contact.nodeA : contact.nodeB;
    const bool onManifold = contact.contactPoint != Vec2();
    FlashBoundary(onManifold ? contact.contactPoint
                             : toParentSpaceOf(shape, shape->getPosition(), gameWorld()));
  }
  Fail(LevelFailure::Boundary);
}

// A ring that pulses where the shape left, until the failure screen comes:
// the player sees which shape was lost and where. It is drawn over the
// ground and the HUD, and kept whole on screen: edges lie at the window's
// borders.
void LevelScene::FlashBoundary(Vec2 where) {
  const Size win = Director::getInstance()->getWinSize();
  const float r = level::kBoundaryFlashRadius;
  const Vec2 scenePoint = gameWorld()->convertToWorldSpace(where);
  auto* flash = DrawNode::create();
  flash->drawDot({}, r, {1.0f, 1.0f, 1.0f, 0.9f});
  flash->drawDot({}, r * 0.85f, {0.95f, 0.2f, 0.15f, 0.95f});
  flash->drawDot({}, r * 0.45f, {1.0f, 0.85f, 0.3f, 1.0f});
  flash->setPosition(std::clamp(scenePoint.x, r, std::max(r, win.width - r)),
                     std::clamp(scenePoint.y, r, std::max(r, win.height - r)));
  flash->setCascadeOpacityEnabled(true);
  addChild(flash, level::kBoundaryFlashZ);
  const float beat = level::kFailureDelay / float(level::kBoundaryFlashBeats * 2);
  flash->runAction(RepeatForever::create(
      Sequence::create(Spawn::create(ScaleTo::create(beat, 1.3f), FadeTo::create(beat, 150)),
                       Spawn::create(ScaleTo::create(beat, 0.8f), FadeTo::create(beat, 255)))));
  boundaryFlash_ = flash;
}

void LevelScene::didEndContact(const LHContactInfo&) {}

LHContactReports LevelScene::contactReports() const {
  LHContactReports reports;
  reports.postSolve = false;
  reports.end = false;
  reports.veto = false;
  return reports;
}

}  // namespace cf

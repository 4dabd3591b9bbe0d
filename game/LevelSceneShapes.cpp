// Feeding and dropping: the queue in the HUD, the shape held under the
// finger, the refusal over platforms and shapes, and the exchange of a
// queued sprite for a physics twin in the game world.

#include <box2d/b2_body.h>

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/Utility.h"
#include "runtime/LHSprite.h"

namespace cf {

namespace {

// Serves both schedule and isScheduled, so it must name nothing but the blink timer.
const char* const kBlinkKey = "LevelScene::BlinkShape";
// The same string as the key in LevelSceneScoring.cpp, so both ways of starting the countdown use
// one name; change them together.
const char* const kCountdownKey = "LevelScene::LevelCleared";
// The fade of one blink: stopped with the blinking, or it would dim the
// shape again after full opacity is restored.
constexpr int kBlinkFadeTag = 0x626c6e6b;
// The flight of a picked shape from the queue up to the finger.
constexpr int kPickFlightTag = 0x7069636b;

Node* nodeAt(const RefArray* array, std::size_t i) {
  return static_cast<Node*>(array->getObjectAtIndex(i));
}

bool carries(Node* node, const char* tag) {
  LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol && protocol->containsTag(tag);
}

}  // namespace

// The last entry is the front of the queue. With four shapes, index 3 goes to nextShapePos, index
// 2 to shapeRefPos, index 1 to 60 points left of that and index 0 to 120 points left.
void LevelScene::AdjustHUDShapes() {
  const std::size_t count = hudShapes_->count();
  if (count == 0) return;
  moveInScene(nodeAt(hudShapes_.get(), count - 1), hudPoint("nextShapePos"), level::kQueueMove);
  const Vec2 ref = hudPoint("shapeRefPos");
  for (std::size_t i = 1; i < count; ++i)
    moveInScene(nodeAt(hudShapes_.get(), count - 1 - i),
                {ref.x - level::kQueueSpacing * float(i - 1), ref.y}, level::kQueueMove);
}

// The shape stays in hudShapes_ while held; ExchangeWithPhysicsShape takes it out on a drop, so a
// refused shape needs no putting back.
void LevelScene::PickShape(Vec2 point) {
  if (hudShapes_->count() == 0) return;
  currentShape_ = static_cast<Node*>(hudShapes_->getLastObject());
  currentShape_->setLocalZOrder(level::kPickedZOrder);
  currentShape_->setScale(level::kPickedScale);
  FlyHeldShapeTo(AboveWater(toParentSpaceOf(nullptr, point, currentShape_)), level::kPickMove);
}

// Works in the held shape's parent space, while RaisedToWaterLevel applies the same floor in scene
// space. Without a water node the point passes unchanged.
Vec2 LevelScene::AboveWater(Vec2 point) {
  if (waterLevelNode_) {
    const float waterY =
        toParentSpaceOf(waterLevelNode_, waterLevelNode_->getPosition(), currentShape_).y;
    if (waterY > point.y) point.y = waterY;
  }
  return point;
}

Vec2 LevelScene::RaisedToWaterLevel(Vec2 scenePoint) const {
  if (waterLevelNode_) {
    const float waterY =
        toParentSpaceOf(waterLevelNode_, waterLevelNode_->getPosition(), nullptr).y;
    if (waterY > scenePoint.y) scenePoint.y = waterY;
  }
  return scenePoint;
}

// The goal is kept because the position halfway through a flight does not tell where the finger
// is; MoveShape shifts the stored goal by its delta.
void LevelScene::FlyHeldShapeTo(Vec2 target, float seconds) {
  heldTarget_ = target;
  Action* flight = MoveTo::create(seconds, target);
  flight->setTag(kPickFlightTag);
  currentShape_->runAction(flight);
}

void LevelScene::MoveShape(Vec2 delta) {
  if (!currentShape_) return;
  auto* flight = dynamic_cast<ActionInterval*>(currentShape_->getActionByTag(kPickFlightTag));
  if (flight && !flight->isDone()) {
    // Still flying up from the queue: the flight ends under the finger where
    // it is now, in the time it had left.
    const float left = flight->getDuration() - float(flight->getElapsed());
    // The old flight goes first, or two moves would both set the position. A 0.25 s flight with
    // 0.1 s behind it is replaced by one of 0.15 s.
    currentShape_->stopAction(flight);
    FlyHeldShapeTo(AboveWater(heldTarget_ + delta), std::max(left, 0.0f));
  } else {
    currentShape_->setPosition(AboveWater(currentShape_->getPosition() + delta));
  }
  if (isCurrShapeOverlapping()) {
    // blinking_ turns true at the first BlinkShape, one period after scheduling; isScheduled keeps
    // moves made in that gap from scheduling again.
    if (!blinking_ && !isScheduled(kBlinkKey))
      schedule([this](float dt) { BlinkShape(dt); }, level::kBlinkPeriod, kRepeatForever,
               level::kBlinkPeriod, kBlinkKey);
  } else if (blinking_) {
    StopBlinking();
  }
}

void LevelScene::BlinkShape(float) {
  if (!currentShape_) {
    unschedule(kBlinkKey);
    blinking_ = false;
    return;
  }
  // A fade takes 0.25 s of the 0.3 s period, so it has normally ended by now: 255 leads to 225,
  // and any other opacity leads back to 255.
  const int to = currentShape_->getOpacity() == 255 ? level::kBlinkOpacity : 255;
  Action* fade = FadeTo::create(level::kBlinkFade, uint8_t(to));
  fade->setTag(kBlinkFadeTag);
  currentShape_->stopActionByTag(kBlinkFadeTag);
  currentShape_->runAction(fade);
  blinking_ = true;
}

// Tests the shape's position alone, not its outline, so edges may overlap and the drop still be
// accepted.
bool LevelScene::isCurrShapeOverlapping() {
  if (!currentShape_) return false;
  Utility* u = Utility::GetInstance();
  const Vec2 c = currentShape_->getPosition();
  for (const RefPtr<Ref>& ref : *placedShapes_) {
    auto* shape = static_cast<Node*>(ref.get());
    // A hidden shape does not block a drop; MatchThree hides the shapes it removes.
    if (u->IsNodeConatainsPoint(shape, toParentSpaceOf(currentShape_, c, shape)) &&
        shape->isVisible())
      return true;
  }
  for (const RefPtr<Ref>& ref : *platforms_) {
    auto* platform = static_cast<Node*>(ref.get());
    if (u->IsNodeConatainsPoint(platform, toParentSpaceOf(currentShape_, c, platform))) return true;
  }
  return false;
}

void LevelScene::MoveBackShapeToPos() {
  // A pick flight still running would pull against the move back.
  currentShape_->stopActionByTag(kPickFlightTag);
  const Vec2 next = toParentSpaceOf(nullptr, hudPoint("nextShapePos"), currentShape_);
  currentShape_->runAction(MoveTo::create(level::kRefusedMove, next));
  currentShape_->runAction(ScaleTo::create(level::kRefusedMove, level::kRefusedScale));
  StopBlinking();
}

void LevelScene::StopBlinking() {
  unschedule(kBlinkKey);
  currentShape_->stopActionByTag(kBlinkFadeTag);
  currentShape_->setOpacity(255);
  blinking_ = false;
}

void LevelScene::ReleaseShape(Vec2 point) {
  if (!currentShape_) return;
  if (isCurrShapeOverlapping()) {
    MoveBackShapeToPos();
    return;
  }
  if (!LHPhysicsProtocol::LHGetBox2dBody(currentShape_)) ExchangeWithPhysicsShape(point);
  // The exchange has removed the last entry by now, so the shape behind it moves up to the front.
  AdjustHUDShapes();
  currentShape_ = nullptr;
  // An empty queue starts the countdown without asking isLevelComplete; the ticks come about 3, 4,
  // 5 and 6 seconds after the last drop.
  if (hudShapes_->count() == 0)
    schedule([this](float dt) { LevelCleared(dt); }, level::kCountdownTick,
             level::kCountdownRepeats, level::kCountdownStart, kCountdownKey);
}

void LevelScene::ExchangeWithPhysicsShape(Vec2 point) {
  Node* queued = currentShape_;
  queued->stopAllActions();
  queued->setVisible(false);
  LHSprite* shape = LHSprite::createWithSpriteName(Utility::GetInstance()->isShape(queued),
                                                   "Shapes.png", "Publish/", gameWorld());
  // The array gives up its reference in the next step, and the sprite is still needed after that.
  RefPtr<Node> keep(queued);
  hudShapes_->removeObjectAtIndex(hudShapes_->count() - 1);
  if (!shape) {
    // A queue entry the sheet has no frame for is used up; nothing falls.
    logFormat("Level", "no shape frame for %s in Shapes.png",
              inputExcerpt(queued->getName()).c_str());
    return;
  }
  // Past the null check a drop adds one ghost, one placed shape and one pending score, so the
  // three lists grow in step.
  shapeGhosts_->addObject(queued);
  shape->setRotation(queued->getRotation());
  shape->setPosition(gameWorld()->convertToNodeSpace(RaisedToWaterLevel(point)));
  // The twin replaces the first dark star that has no body yet, at the same index, so the list
  // keeps its length and order.
  if (carries(queued, "TAG_DARK_STAR")) {
    for (std::size_t i = 0; i < darkStars_->count(); ++i) {
      if (LHPhysicsProtocol::LHGetBox2dBody(nodeAt(darkStars_.get(), i))) continue;
      darkStars_->removeObjectAtIndex(i);
      darkStars_->insertObject(shape, i);
      break;
    }
  }
  // Match3Explosion looks for this engine tag on both shapes of a pair.
  if (carries(queued, "TAG_SHAPE_EXPLOSIVE")) shape->setTag(level::kExplosiveShapeTag);
  placedShapes_->addObject(shape);
  pendingScores_.push_back(Utility::GetInstance()->ShapeScore(shape));
}

}  // namespace cf

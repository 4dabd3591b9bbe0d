#include "game/ShapeQueue.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "game/LevelRules.h"
#include "game/LevelSpace.h"
#include "game/LevelTuning.h"
#include "game/Utility.h"
#include "runtime/LHSprite.h"

namespace cf {

namespace {

const char* const kBlinkKey = "LevelScene::BlinkShape";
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

ShapeQueue::ShapeQueue(Context context, RefPtr<RefArray> queued)
    : context_(std::move(context)), shapes_(std::move(queued)) {}

void ShapeQueue::AdjustHUDShapes() {
  const std::size_t count = shapes_->count();
  if (count == 0) return;
  moveInScene(nodeAt(shapes_.get(), count - 1), hudPoint(context_.hud, "nextShapePos"),
              level::kQueueMove);
  const Vec2 ref = hudPoint(context_.hud, "shapeRefPos");
  const float spacing = QueueSpacing(ref, count - 1);
  for (std::size_t i = 1; i < count; ++i)
    moveInScene(nodeAt(shapes_.get(), count - 1 - i), {ref.x - spacing * float(i - 1), ref.y},
                level::kQueueMove);
}

// A long queue closes up so its first shape still sits inside the tray, which
// ends at the HUD's "shapeEndPos".
float ShapeQueue::QueueSpacing(Vec2 ref, std::size_t waiting) const {
  const LHNodeProtocol* hud = LHNodeProtocol::LHGetNodeProtocol(context_.hud);
  if (waiting < 2 || !hud || !hud->getChildNodeWithName("shapeEndPos")) return level::kQueueSpacing;
  const float room = ref.x - hudPoint(context_.hud, "shapeEndPos").x;
  return std::clamp(room / float(waiting - 1), 0.0f, level::kQueueSpacing);
}

void ShapeQueue::PickShape(Vec2 point) {
  if (shapes_->count() == 0) return;
  currentShape_ = static_cast<Node*>(shapes_->getLastObject());
  currentShape_->setLocalZOrder(level::kPickedZOrder);
  currentShape_->setScale(level::kPickedScale);
  FlyHeldShapeTo(AboveWater(toParentSpaceOf(nullptr, point, currentShape_)), level::kPickMove);
}

Vec2 ShapeQueue::AboveWater(Vec2 point) const {
  if (Node* water = context_.rules->waterLevel) {
    const float waterY = toParentSpaceOf(water, water->getPosition(), currentShape_).y;
    if (waterY > point.y) point.y = waterY;
  }
  return point;
}

Vec2 ShapeQueue::RaisedToWaterLevel(Vec2 scenePoint) const {
  if (Node* water = context_.rules->waterLevel) {
    const float waterY = toParentSpaceOf(water, water->getPosition(), nullptr).y;
    if (waterY > scenePoint.y) scenePoint.y = waterY;
  }
  return scenePoint;
}

void ShapeQueue::FlyHeldShapeTo(Vec2 target, float seconds) {
  heldTarget_ = target;
  Action* flight = MoveTo::create(seconds, target);
  flight->setTag(kPickFlightTag);
  currentShape_->runAction(flight);
}

void ShapeQueue::MoveShape(Vec2 delta) {
  if (!currentShape_) return;
  auto* flight = dynamic_cast<ActionInterval*>(currentShape_->getActionByTag(kPickFlightTag));
  if (flight && !flight->isDone()) {
    // Still flying up from the queue: the flight ends under the finger where
    // it is now, in the time it had left.
    const float left = flight->getDuration() - float(flight->getElapsed());
    currentShape_->stopAction(flight);
    FlyHeldShapeTo(AboveWater(heldTarget_ + delta), std::max(left, 0.0f));
  } else {
    currentShape_->setPosition(AboveWater(currentShape_->getPosition() + delta));
  }
  if (isCurrShapeOverlapping()) {
    if (!blinking_ && !context_.host->isScheduled(kBlinkKey))
      context_.host->schedule([this](float) { BlinkShape(); }, level::kBlinkPeriod, kRepeatForever,
                              level::kBlinkPeriod, kBlinkKey);
  } else if (blinking_) {
    StopBlinking();
  }
}

void ShapeQueue::BlinkShape() {
  if (!currentShape_) {
    context_.host->unschedule(kBlinkKey);
    blinking_ = false;
    return;
  }
  const int to = currentShape_->getOpacity() == 255 ? level::kBlinkOpacity : 255;
  Action* fade = FadeTo::create(level::kBlinkFade, uint8_t(to));
  fade->setTag(kBlinkFadeTag);
  currentShape_->stopActionByTag(kBlinkFadeTag);
  currentShape_->runAction(fade);
  blinking_ = true;
}

bool ShapeQueue::isCurrShapeOverlapping() {
  return currentShape_ && OverlapsAt(currentShape_->getPosition());
}

// c in the held shape's parent space.
bool ShapeQueue::OverlapsAt(Vec2 c) const {
  Utility* u = Utility::GetInstance();
  for (const PlacedShape& placed : context_.rules->placed) {
    Node* shape = placed.node.get();
    if (u->IsNodeConatainsPoint(shape, toParentSpaceOf(currentShape_, c, shape)) &&
        shape->isVisible())
      return true;
  }
  for (const RefPtr<Ref>& ref : *context_.platforms) {
    auto* platform = static_cast<Node*>(ref.get());
    if (u->IsNodeConatainsPoint(platform, toParentSpaceOf(currentShape_, c, platform))) return true;
  }
  return false;
}

void ShapeQueue::MoveBackShapeToPos() {
  currentShape_->stopActionByTag(kPickFlightTag);
  const Vec2 next = toParentSpaceOf(nullptr, hudPoint(context_.hud, "nextShapePos"), currentShape_);
  currentShape_->runAction(MoveTo::create(level::kRefusedMove, next));
  currentShape_->runAction(ScaleTo::create(level::kRefusedMove, level::kRefusedScale));
  StopBlinking();
}

void ShapeQueue::StopBlinking() {
  context_.host->unschedule(kBlinkKey);
  currentShape_->stopActionByTag(kBlinkFadeTag);
  currentShape_->setOpacity(255);
  blinking_ = false;
}

void ShapeQueue::ReleaseShape(Vec2 point) {
  if (!currentShape_) return;
  // Judged where the shape will be let go, not where it is: a quick tap
  // releases a shape still on its way up from the queue.
  const Vec2 drop = toParentSpaceOf(nullptr, RaisedToWaterLevel(point), currentShape_);
  if (OverlapsAt(drop)) {
    MoveBackShapeToPos();
    return;
  }
  if (!LHPhysicsProtocol::LHGetBox2dBody(currentShape_)) ExchangeWithPhysicsShape(point);
  AdjustHUDShapes();
  currentShape_ = nullptr;
  if (shapes_->count() == 0 && context_.onEmptied) context_.onEmptied();
}

void ShapeQueue::ExchangeWithPhysicsShape(Vec2 point) {
  Node* queued = currentShape_;
  queued->stopAllActions();
  queued->setVisible(false);
  LHSprite* shape = LHSprite::createWithSpriteName(Utility::GetInstance()->DropFrame(queued),
                                                   "Shapes.png", "Publish/", context_.gameWorld);
  RefPtr<Node> keep(queued);
  shapes_->removeObjectAtIndex(shapes_->count() - 1);
  if (!shape) {
    // A queue entry the sheet has no frame for is used up; nothing falls.
    logFormat("Level", "no shape frame for %s in Shapes.png",
              inputExcerpt(queued->getName()).c_str());
    return;
  }
  shape->setRotation(queued->getRotation());
  shape->setPosition(context_.gameWorld->convertToNodeSpace(RaisedToWaterLevel(point)));
  LevelRules& rules = *context_.rules;
  if (carries(queued, "TAG_DARK_STAR")) {
    // The queued dark star's place in the count goes to the shape in play.
    for (Node*& dark : rules.darkStars) {
      if (LHPhysicsProtocol::LHGetBox2dBody(dark)) continue;
      dark = shape;
      break;
    }
  }
  if (carries(queued, "TAG_SHAPE_EXPLOSIVE")) shape->setTag(level::kExplosiveShapeTag);
  rules.placed.push_back({shape, Utility::GetInstance()->ShapeScore(shape), queued});
}

}  // namespace cf

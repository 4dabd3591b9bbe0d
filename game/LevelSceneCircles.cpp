// Circle platforms that move: emitters send out a round platform every few
// seconds that drifts sideways for good, and moving circles are document
// sprites animated by their "move" animation, each shadowed by a hidden
// circle platform whose body follows it frame by frame.

#include "engine/base/Collections.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/MovingCircleDelay.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"

namespace cf {

namespace {

const char* const kEmitterKey = "LevelScene::GenerateCirclePlatform";
// One key for every moving circle: the first request fixes the start of all.
const char* const kMovingCirclesKey = "LevelScene::StartAnimOfMovingCircle";

LHSprite* createCirclePlatform(Node* parent) {
  return LHSprite::createWithSpriteName(std::string(level::kCirclePlatformFrame),
                                        std::string(level::kPlatformsSheet),
                                        std::string(level::kSheetFolder), parent);
}

// `node`'s position in the space of `parent`.
Vec2 positionIn(const Node* node, const Node* parent) {
  // A node without a parent is taken to hold world coordinates already. `parent` has no such
  // fallback and must not be null.
  const Node* from = node->getParent();
  const Vec2 world = from ? from->convertToWorldSpace(node->getPosition()) : node->getPosition();
  return parent->convertToNodeSpace(world);
}

// Gives null for a node without the LHNodeProtocol as well, so callers need only one test.
LHUserPropertyProtocol* userPropertyOf(Node* node) {
  LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol ? protocol->getUserProperty() : nullptr;
}

}  // namespace

// Builds two pairs of parallel lists that UpdateMovingCirclesPosition later walks by index:
// circleEmitters_ with emittedCircles_, and movingCircles_ with movingCircleMarkers_. It must run
// once per scene: the tagged lists are replaced on a call, but the other two are appended to, so a
// second run would shift their indices.
void LevelScene::SetUpCirclePlatforms() {
  circleEmitters_ = getChildrenWithTags({"TAG_CIRCLE_PLATFORM_EMITTER"}, true);
  for (std::size_t i = 0; i < circleEmitters_->count(); ++i)
    emittedCircles_.emplace_back(RefArray::create());
  if (circleEmitters_->count() > 0)
    schedule([this](float dt) { GenerateCirclePlatform(dt); }, level::kEmitterPeriod,
             kRepeatForever, level::kEmitterFirst, kEmitterKey);

  movingCircles_ = getChildrenWithTags({"TAG_MOVING_CIRCLES"}, true);
  for (const RefPtr<Ref>& ref : *movingCircles_) {
    auto* circle = static_cast<Node*>(ref.get());
    // The marker is created for the game world while the circle stays where the document put it,
    // so their parents can differ and the position has to be converted.
    LHSprite* marker = createCirclePlatform(gameWorld());
    if (marker) {
      marker->setVisible(false);
      marker->setPosition(positionIn(circle, marker->getParent()));
    }
    // Keeps the arrays parallel even when the sheet is missing.
    movingCircleMarkers_->addObject(marker ? static_cast<Ref*>(marker)
                                           : static_cast<Ref*>(Node::create()));
    // Only a circle with a MovingCircleDelay asks for a start, but the callback it schedules
    // starts the other circles too.
    if (auto* delay = dynamic_cast<MovingCircleDelay*>(userPropertyOf(circle)))
      scheduleOnce([this](float dt) { StartAnimOfMovingCircle(dt); }, delay->delay,
                   kMovingCirclesKey);
  }
}

// Places each new circle where its emitter stands at this tick. Storing it under the emitter's
// index is what later gives it that emitter's direction.
void LevelScene::GenerateCirclePlatform(float) {
  for (std::size_t i = 0; i < circleEmitters_->count(); ++i) {
    auto* emitter = static_cast<Node*>(circleEmitters_->getObjectAtIndex(i));
    if (LHSprite* circle = createCirclePlatform(gameWorld())) {
      circle->setPosition(positionIn(emitter, circle->getParent()));
      emittedCircles_[i]->addObject(circle);
    }
  }
}

// One call serves the whole level. A user property of any kind is enough here, not just a
// MovingCircleDelay; circles without one, or without a "move" animation, are passed over.
void LevelScene::StartAnimOfMovingCircle(float) {
  for (const RefPtr<Ref>& ref : *movingCircles_) {
    auto* circle = static_cast<Node*>(ref.get());
    if (!userPropertyOf(circle)) continue;
    auto* animated = dynamic_cast<LHNodeAnimationProtocol*>(circle);
    LHAnimation* move =
        animated ? animated->getAnimationWithName(std::string(level::kMovingCircleAnimation))
                 : nullptr;
    if (!move) continue;
    animated->setActiveAnimation(move);
    move->restart();
  }
}

// Markers take over the position of their circles, then each emitted circle takes one step. The
// step is a fixed distance per call, not scaled by time: with a drift of 2, sixty calls move a
// circle by 120.
void LevelScene::UpdateMovingCirclesPosition() {
  for (std::size_t i = 0; i < movingCircles_->count(); ++i) {
    auto* circle = static_cast<Node*>(movingCircles_->getObjectAtIndex(i));
    auto* marker = static_cast<Node*>(movingCircleMarkers_->getObjectAtIndex(i));
    // The placeholders from SetUpCirclePlatforms have no parent and are skipped here, as
    // positionIn needs one to convert into.
    if (marker->getParent()) marker->setPosition(positionIn(circle, marker->getParent()));
  }
  for (std::size_t i = 0; i < circleEmitters_->count(); ++i) {
    auto* emitter = static_cast<Node*>(circleEmitters_->getObjectAtIndex(i));
    LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(emitter);
    const bool right = protocol && protocol->containsTag("TAG_EMITTER_RIGHT");
    const float dx = right ? level::kCircleDrift : -level::kCircleDrift;
    for (const RefPtr<Ref>& ref : *emittedCircles_[i]) {
      auto* circle = static_cast<Node*>(ref.get());
      circle->setPosition(circle->getPosition() + Vec2(dx, 0));
    }
  }
}

}  // namespace cf

/*
 * Collects the tagged emitters and moving circles once, in setUp, and from then on moves their
 * platforms by velocity alone. A repeating timer on the level makes one circle per emitter and
 * gives it a constant speed, while each moving circle gets a hidden marker whose speed is worked
 * out anew every frame. Arrays matched by index tie an emitter to its circles and a moving circle
 * to its marker, so their order must not change. The timer callbacks capture this object, which
 * therefore has to outlive them.
 */
#include "game/CirclePlatforms.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "game/LevelTuning.h"
#include "game/MovingCircleDelay.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsProtocol.h"
#include "runtime/physics/LHUnits.h"

namespace cf {

namespace {

const char* const kEmitterKey = "LevelScene::GenerateCirclePlatform";
// One key for every moving circle: the first request fixes the start of all.
const char* const kMovingCirclesKey = "LevelScene::StartAnimOfMovingCircle";

// Below this a hidden platform is where its circle is: a kinematic body
// given any speed stays awake, and so would every shape resting on it.
constexpr float kArrivedMeters = 1e-4f;

LHSprite* createCirclePlatform(Node* parent) {
  LHSprite* circle = LHSprite::createWithSpriteName(std::string(level::kCirclePlatformFrame),
                                                    std::string(level::kPlatformsSheet),
                                                    std::string(level::kSheetFolder), parent);
  // A kinematic body ignores gravity and contacts, so it keeps exactly the speed it is given.
  if (b2Body* body = circle ? circle->getBox2dBody() : nullptr) body->SetType(b2_kinematicBody);
  return circle;
}

// `node`'s position in the space of `parent`.
Vec2 positionIn(const Node* node, const Node* parent) {
  // Goes through world space because the two nodes may hang under different parents; a node
  // without a parent has its position taken as a world position already.
  const Node* from = node->getParent();
  const Vec2 world = from ? from->convertToWorldSpace(node->getPosition()) : node->getPosition();
  return parent->convertToNodeSpace(world);
}

LHUserPropertyProtocol* userPropertyOf(Node* node) {
  LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol ? protocol->getUserProperty() : nullptr;
}

// The game-world parent of the platforms.
Node* gameWorld(LHScene& level) {
  Node* world = level.getGameWorldNode();
  return world ? static_cast<Node*>(world) : static_cast<Node*>(&level);
}

}  // namespace

bool CirclePlatforms::isWanted(LHScene& level) {
  return level.getChildrenWithTags({"TAG_CIRCLE_PLATFORM_EMITTER"}, true)->count() > 0 ||
         level.getChildrenWithTags({"TAG_MOVING_CIRCLES"}, true)->count() > 0;
}

// To be run once: the circle lists and markers are appended to, not cleared, so a second run would
// break the match by index.
void CirclePlatforms::setUp() {
  circleEmitters_ = level_.getChildrenWithTags({"TAG_CIRCLE_PLATFORM_EMITTER"}, true);
  for (std::size_t i = 0; i < circleEmitters_->count(); ++i)
    emittedCircles_.emplace_back(RefArray::create());
  if (circleEmitters_->count() > 0)
    level_.schedule([this](float) { GenerateCirclePlatform(); }, level::kEmitterPeriod,
                    kRepeatForever, level::kEmitterFirst, kEmitterKey);

  movingCircles_ = level_.getChildrenWithTags({"TAG_MOVING_CIRCLES"}, true);
  for (const RefPtr<Ref>& ref : *movingCircles_) {
    auto* circle = static_cast<Node*>(ref.get());
    LHSprite* marker = createCirclePlatform(gameWorld(level_));
    // Starting on its circle spares the marker a leap across the level in the first frame.
    if (marker) {
      marker->setVisible(false);
      marker->setPosition(positionIn(circle, marker->getParent()));
    }
    // Keeps the arrays parallel even when the sheet is missing.
    movingCircleMarkers_->addObject(marker ? static_cast<Ref*>(marker)
                                           : static_cast<Ref*>(Node::create()));
    // Circles without this property request no start, so when none has it the shared timer is
    // never set.
    if (auto* delay = dynamic_cast<MovingCircleDelay*>(userPropertyOf(circle)))
      level_.scheduleOnce([this](float) { StartAnimOfMovingCircle(); }, delay->delay,
                          kMovingCirclesKey);
  }
}

void CirclePlatforms::GenerateCirclePlatform() {
  for (std::size_t i = 0; i < circleEmitters_->count(); ++i) {
    auto* emitter = static_cast<Node*>(circleEmitters_->getObjectAtIndex(i));
    LHSprite* circle = createCirclePlatform(gameWorld(level_));
    if (!circle) continue;
    circle->setPosition(positionIn(emitter, circle->getParent()));
    emittedCircles_[i]->addObject(circle);
    LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(emitter);
    const bool right = protocol && protocol->containsTag("TAG_EMITTER_RIGHT");
    // The drift is a distance per frame, and dividing by the frame interval makes it a speed: at
    // 1/60 s, a drift of 2 becomes 120 a second.
    const float perSecond = level::kCircleDrift / Director::getInstance()->getAnimationInterval();
    if (b2Body* body = circle->getBox2dBody())
      body->SetLinearVelocity({units::metersFromValue(right ? perSecond : -perSecond), 0});
  }
}

void CirclePlatforms::StartAnimOfMovingCircle() {
  for (const RefPtr<Ref>& ref : *movingCircles_) {
    auto* circle = static_cast<Node*>(ref.get());
    // One call starts all circles that have a user property of whatever type; the others stay
    // still.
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

void CirclePlatforms::UpdateMovingCirclesPosition(float dt) {
  LHGameWorldNode* world = level_.getGameWorldNode();
  if (!world || dt <= 0) return;
  // The world advances at most this long in one frame, so dividing by a longer dt would leave the
  // marker short. With steps of 1/60 s and at most 5 of them, a 0.2 s frame moves bodies for only
  // 0.083 s, and a gap of 0.5 m needs 6 m/s, not 2.5.
  const float stepped = std::min(dt, world->getFixedTimeStep() * float(world->getMaxSteps()));
  for (std::size_t i = 0; i < movingCircles_->count(); ++i) {
    auto* circle = static_cast<Node*>(movingCircles_->getObjectAtIndex(i));
    auto* marker = static_cast<Node*>(movingCircleMarkers_->getObjectAtIndex(i));
    b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(marker);
    // A plain node put in by setUp for a missing marker has no parent and is skipped here.
    if (!body || !marker->getParent()) continue;
    const b2Vec2 gap =
        units::metersFromPoint(positionIn(circle, marker->getParent())) - body->GetPosition();
    if (gap.Length() < kArrivedMeters)
      body->SetLinearVelocity({0, 0});
    else
      body->SetLinearVelocity((1.0f / stepped) * gap);
  }
}

}  // namespace cf

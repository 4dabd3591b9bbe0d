// The rules of the "Match Three" zone, run each frame after scoring: settled
// shapes of one family touching in a group of three or more leave play, and
// two settled explosive shapes in contact blow up, throwing a ring of
// invisible particle bodies at their neighbours. Removed shapes keep their
// places in the parallel arrays; their points stay awarded.

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/GameEngine.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/Utility.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

namespace {

Node* nodeAt(const RefArray* array, std::size_t i) {
  return static_cast<Node*>(array->getObjectAtIndex(i));
}

b2Body* bodyOf(Node* node) {
  return LHPhysicsProtocol::LHGetBox2dBody(node);
}

bool inMatchThreeZone() {
  return GameEngine::GetInstance()->currentZone == level::kMatchThreeZone;
}

// The exploded shape's ghost pops where the shape rests, from full opacity:
// a ghost that already faded with its score pop would otherwise stay unseen.
void PopExplodedGhost(Node* ghost, Node* shape) {
  ghost->stopAllActions();
  ghost->setPosition(ghost->getParent() && shape->getParent()
                         ? ghost->getParent()->convertToNodeSpace(
                               shape->getParent()->convertToWorldSpace(shape->getPosition()))
                         : shape->getPosition());
  ghost->setRotation(shape->getRotation());
  ghost->setOpacity(255);
  ghost->setVisible(true);
  ghost->runAction(
      Spawn::create(ScaleTo::create(level::kExplodedGhostTime, level::kExplodedGhostScale),
                    FadeTo::create(level::kExplodedGhostTime, 0)));
}

}  // namespace

void LevelScene::RunMatchThree() {
  if (!inMatchThreeZone()) return;
  RetireSpentParticles();
  Match3Explosion();
  Match3();
}

void LevelScene::RetireSpentParticles() {
  // A spent particle, at rest against a shape, kept that shape awake for
  // good: it would never sleep, never score and hold up the completion.
  constexpr float spent = level::kBlastParticleSpentSpeed;
  std::erase_if(flyingParticles_, [](b2Body* particle) {
    if (particle->GetLinearVelocity().LengthSquared() >= spent * spent) return false;
    particle->SetBullet(false);
    b2Filter none;
    none.maskBits = 0;
    for (b2Fixture* f = particle->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(none);
    return true;
  });
}

void LevelScene::RemoveFromPlay(Node* shape) {
  if (b2Body* body = bodyOf(shape)) {
    // Asleep as well as disabled, in this order: dropping its contacts wakes
    // the body, a disabled body never falls asleep by itself, and the
    // completion check waits for every placed shape to sleep.
    body->SetEnabled(false);
    body->SetAwake(false);
  }
  shape->setVisible(false);
}

bool LevelScene::BodiesInContact(b2Body* bodyA, b2Body* bodyB) {
  if (!bodyA || !bodyB) return false;
  for (b2ContactEdge* edge = bodyA->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (!contact->IsTouching()) continue;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if ((a == bodyA && b == bodyB) || (a == bodyB && b == bodyA)) return true;
  }
  return false;
}

void LevelScene::Match3RecurrsiveLoop(Node* sprite) {
  Utility* u = Utility::GetInstance();
  for (const RefPtr<Ref>& ref : *placedShapes_) {
    if (!sprite->isVisible()) return;
    auto* other = static_cast<Node*>(ref.get());
    if (!bodyOf(sprite) || !bodyOf(other)) continue;
    if (!BodiesInContact(bodyOf(sprite), bodyOf(other))) continue;
    if (!hasSettled(sprite) || !hasSettled(other)) continue;
    if (!u->isShapeOfSameFamiliy(u->isShape(sprite), u->isShape(other))) continue;
    if (std::find(matchGroup_.begin(), matchGroup_.end(), other) != matchGroup_.end()) continue;
    matchGroup_.push_back(other);
  }
}

void LevelScene::Match3() {
  for (const RefPtr<Ref>& ref : *placedShapes_) {
    auto* start = static_cast<Node*>(ref.get());
    matchGroup_.push_back(start);
    // Breadth first: members join at the end, so each is expanded once.
    for (std::size_t j = 0; j < matchGroup_.size(); ++j) Match3RecurrsiveLoop(matchGroup_[j]);
    if (matchGroup_.size() >= level::kMatchGroupMin)
      for (Node* member : matchGroup_) RemoveFromPlay(member);
    matchGroup_.clear();
  }
}

void LevelScene::Match3Explosion() {
  const std::size_t count = placedShapes_->count();
  for (std::size_t i = 0; i < count; ++i) {
    Node* p = nodeAt(placedShapes_.get(), i);
    for (std::size_t c = 0; c < count && p->isVisible(); ++c) {
      if (c == i) continue;
      Node* q = nodeAt(placedShapes_.get(), c);
      if (!BodiesInContact(bodyOf(p), bodyOf(q)) || !hasSettled(p) || !hasSettled(q)) continue;
      if (p->getTag() != level::kExplosiveShapeTag || q->getTag() != level::kExplosiveShapeTag)
        continue;
      logFormat("Level", "Explosion");
      explode_particle(bodyOf(p));
      explode_particle(bodyOf(q));
      for (auto [shape, index] : {std::pair{p, i}, std::pair{q, c}}) {
        RemoveFromPlay(shape);
        PopExplodedGhost(nodeAt(shapeGhosts_.get(), index), shape);
      }
    }
  }
}

void LevelScene::explode_particle(b2Body* body) {
  b2World* world = body ? getBox2dWorld() : nullptr;
  if (!world) return;
  b2CircleShape circle;
  circle.m_radius = level::kBlastParticleRadius;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = level::kBlastRingDensity / float(level::kBlastRays);
  fixture.friction = 0;
  fixture.restitution = level::kBlastParticleRestitution;
  fixture.filter.categoryBits = 0x0001;
  fixture.filter.maskBits = 0xFFFF;
  fixture.filter.groupIndex = -1;  // the particles never meet each other
  const float speed = level::kBlastPower * level::kBlastSpeedPerPower;
  for (int k = 0; k < level::kBlastRays; ++k) {
    const float a = float(k) / float(level::kBlastRays) * 2.0f * b2_pi;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = body->GetPosition();
    def.fixedRotation = true;
    def.bullet = true;
    def.linearDamping = level::kBlastParticleDamping;
    def.gravityScale = 0;
    def.linearVelocity = speed * b2Vec2(std::sin(a), std::cos(a));
    b2Body* particle = world->CreateBody(&def);
    particle->CreateFixture(&fixture);
    flyingParticles_.push_back(particle);
  }
}

}  // namespace cf

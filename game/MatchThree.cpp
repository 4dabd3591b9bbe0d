/*
 * Retires spent blast particles, blows up touching explosive pairs, then gathers and removes
 * touching groups of one family, in that order on each call. Both removal rules read
 * rules_.placed, the settled state and Box2D's contact lists, and both end in RemoveFromPlay. That
 * hides a shape but leaves its entry in the list, so visibility tells the later passes what is
 * gone. explode_particle adds bodies to the world and to flyingParticles_, which
 * RetireSpentParticles empties again on later calls as they slow down.
 */
#include "game/MatchThree.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/LevelRules.h"
#include "game/LevelTuning.h"
#include "game/Utility.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

namespace {

b2Body* bodyOf(Node* node) {
  return LHPhysicsProtocol::LHGetBox2dBody(node);
}

// The exploded shape's ghost pops where the shape rests, from full opacity:
// a ghost that already faded with its score pop would otherwise stay unseen.
void PopExplodedGhost(Node* ghost, Node* shape) {
  if (!ghost) return;
  // A fade left from the score pop would keep changing the opacity that is reset below.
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

void MatchThree::afterScoring() {
  RetireSpentParticles();
  // Explosions come first: Match3 disables the bodies it removes, and a pair without contacts
  // could no longer blow up.
  Match3Explosion();
  Match3();
}

void MatchThree::RetireSpentParticles() {
  // A spent particle, at rest against a shape, kept that shape awake for
  // good: it would never sleep, never score and hold up the completion.
  constexpr float spent = level::kBlastParticleSpentSpeed;
  std::erase_if(flyingParticles_, [](b2Body* particle) {
    if (particle->GetLinearVelocity().LengthSquared() >= spent * spent) return false;
    particle->SetBullet(false);
    b2Filter none;
    // A default b2Filter has group 0, so the masks decide, and an empty mask refuses every
    // contact. SetFilterData also has existing contacts filtered again at the next step.
    none.maskBits = 0;
    for (b2Fixture* f = particle->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(none);
    return true;
  });
}

void MatchThree::RemoveFromPlay(Node* shape) {
  if (b2Body* body = bodyOf(shape)) {
    // Asleep as well as disabled, in this order: dropping its contacts wakes
    // the body, a disabled body never falls asleep by itself, and the
    // completion check waits for every placed shape to sleep.
    body->SetEnabled(false);
    body->SetAwake(false);
  }
  shape->setVisible(false);
}

bool MatchThree::BodiesInContact(b2Body* bodyA, b2Body* bodyB) {
  if (!bodyA || !bodyB) return false;
  for (b2ContactEdge* edge = bodyA->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    // Box2D lists a contact as soon as the bounding boxes overlap, so being listed does not yet
    // mean touching.
    if (!contact->IsTouching()) continue;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if ((a == bodyA && b == bodyB) || (a == bodyB && b == bodyA)) return true;
  }
  return false;
}

void MatchThree::Match3RecurrsiveLoop(Node* sprite) {
  Utility* u = Utility::GetInstance();
  for (const PlacedShape& placed : rules_.placed) {
    if (!sprite->isVisible()) return;
    Node* other = placed.node.get();
    if (!bodyOf(sprite) || !bodyOf(other)) continue;
    // Shapes already removed drop out here, since a disabled body has no contacts.
    if (!BodiesInContact(bodyOf(sprite), bodyOf(other))) continue;
    if (!rules_.hasSettled(sprite) || !rules_.hasSettled(other)) continue;
    if (!u->isShapeOfSameFamiliy(u->isShape(sprite), u->isShape(other))) continue;
    if (std::find(matchGroup_.begin(), matchGroup_.end(), other) != matchGroup_.end()) continue;
    matchGroup_.push_back(other);
  }
}

// Each placed shape seeds a group. If A touches B and B touches C, all of one family, seed A grows
// to A, B, C and the three are removed; seeds B and C are then hidden, stay alone and fall short
// of three. The inner loop goes by index because the vector grows under it.
void MatchThree::Match3() {
  for (const PlacedShape& placed : rules_.placed) {
    matchGroup_.push_back(placed.node.get());
    // Breadth first: members join at the end, so each is expanded once.
    for (std::size_t j = 0; j < matchGroup_.size(); ++j) Match3RecurrsiveLoop(matchGroup_[j]);
    if (matchGroup_.size() >= level::kMatchGroupMin)
      for (Node* member : matchGroup_) RemoveFromPlay(member);
    matchGroup_.clear();
  }
}

// A shape explodes with one partner only. If A touches both B and C, all explosive, A and B go,
// the visibility test ends A's loop, and C stays.
void MatchThree::Match3Explosion() {
  std::vector<PlacedShape>& placed = rules_.placed;
  const std::size_t count = placed.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* p = placed[i].node.get();
    for (std::size_t c = 0; c < count && p->isVisible(); ++c) {
      if (c == i) continue;
      Node* q = placed[c].node.get();
      if (!BodiesInContact(bodyOf(p), bodyOf(q)) || !rules_.hasSettled(p) || !rules_.hasSettled(q))
        continue;
      if (p->getTag() != level::kExplosiveShapeTag || q->getTag() != level::kExplosiveShapeTag)
        continue;
      logFormat("Level", "Explosion");
      // New contacts form at the next world step, when both bodies of the pair are already
      // disabled, so the rings push only the neighbours.
      explode_particle(bodyOf(p));
      explode_particle(bodyOf(q));
      for (std::size_t index : {i, c}) {
        RemoveFromPlay(placed[index].node.get());
        PopExplodedGhost(placed[index].ghost.get(), placed[index].node.get());
      }
    }
  }
}

void MatchThree::explode_particle(b2Body* body) {
  b2World* world = body ? level_.getBox2dWorld() : nullptr;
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
    // The rays are 11.25 degrees apart: k = 0 points straight up, and k = 8 gives 90 degrees,
    // along positive x.
    const float a = float(k) / float(level::kBlastRays) * 2.0f * b2_pi;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = body->GetPosition();
    def.fixedRotation = true;
    // Without this, so fast a particle could pass through another dynamic body within one step.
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

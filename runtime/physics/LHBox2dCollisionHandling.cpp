/*
 * Receives Box2D's contact callbacks for a scene and turns them into reports that name the two
 * nodes, their shapes and the contact point. The listener calls one of four plain functions, which
 * cast the handler back and call the matching method; preSolve answers at once by disabling the
 * contact, while the others build an LHContactInfo and pass it to the game world node's schedule
 * calls. A world has one handler at a time, and world_ is non-null only while this object is
 * registered there. The destructor and the takeover in the constructor both depend on that.
 */
#include "runtime/physics/LHBox2dCollisionHandling.h"

#include <box2d/box2d.h>

#include "runtime/LHScene.h"
#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHBox2dWorld.h"
#include "runtime/physics/LHContactListenerPimpl.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsGuards.h"

namespace cf {

namespace {

// handler is the this pointer stored by the constructor, so the cast back is exact. The same holds
// for the three functions below.
void lhContactPreSolveCaller(void* handler, b2Contact* contact, const b2Manifold* oldManifold) {
  static_cast<LHBox2dCollisionHandling*>(handler)->preSolve(contact, oldManifold);
}
void lhContactPostSolveCaller(void* handler, b2Contact* contact, const b2ContactImpulse* impulse) {
  static_cast<LHBox2dCollisionHandling*>(handler)->postSolve(contact, impulse);
}
void lhContactBeginContactCaller(void* handler, b2Contact* contact) {
  static_cast<LHBox2dCollisionHandling*>(handler)->beginContact(contact);
}
void lhContactEndContactCaller(void* handler, b2Contact* contact) {
  static_cast<LHBox2dCollisionHandling*>(handler)->endContact(contact);
}

// The body's user data must be null or a Node pointer; it is cast without a check.
Node* nodeOf(b2Body* body) {
  return body ? reinterpret_cast<Node*>(body->GetUserData().pointer) : nullptr;
}

// Also false for the empty info that getContactInfoForb2Contact returns when it refuses a contact,
// so callers need no other test.
bool bothAttached(const LHContactInfo& info) {
  return info.nodeA && info.nodeB && info.nodeA->getParent() && info.nodeB->getParent();
}

}  // namespace

// The wanted reports are read once, here; a later change in the scene's answer does not reach this
// handler. Without a scene or a game world node, world_ stays null and nothing is registered.
LHBox2dCollisionHandling::LHBox2dCollisionHandling(LHScene* scene)
    : scene_(scene), listener_(std::make_unique<LHContactListenerPimpl>()) {
  listener_->handler = this;
  if (!scene_) return;
  // Callbacks of kinds the scene does not want are never forwarded: Box2D
  // still calls the listener, which returns at once.
  const LHContactReports wanted = scene_->contactReports();
  listener_->preSolveSelector = wanted.veto ? &lhContactPreSolveCaller : nullptr;
  listener_->postSolveSelector = wanted.postSolve ? &lhContactPostSolveCaller : nullptr;
  listener_->beginSelector = wanted.begin ? &lhContactBeginContactCaller : nullptr;
  listener_->endSelector = wanted.end ? &lhContactEndContactCaller : nullptr;
  LHGameWorldNode* layer = scene_->getGameWorldNode();
  if (!layer) return;
  world_ = layer->getLHBox2dWorld();
  // The previous handler has to let go first. That clears its world_, so its destructor, when it
  // runs later, does not unregister the new handler.
  if (LHBox2dCollisionHandling* previous = world_->getCollisionHandler())
    previous->worldWillBeDestroyed();
  world_->SetContactListener(listener_.get());
  world_->setCollisionHandler(this);
}

LHBox2dCollisionHandling::~LHBox2dCollisionHandling() {
  if (world_) {
    world_->SetContactListener(nullptr);
    world_->setCollisionHandler(nullptr);
  }
}

// Unregisters and forgets the world, so the destructor will not touch it after it is gone. A
// second call does nothing.
void LHBox2dCollisionHandling::worldWillBeDestroyed() {
  if (!world_) return;
  world_->SetContactListener(nullptr);
  world_->setCollisionHandler(nullptr);
  world_ = nullptr;
}

// Null passes through this whole group of getters: no contact gives no fixture, then no body, then
// no node.
b2Fixture* LHBox2dCollisionHandling::getFixtureAFromContact(b2Contact* contact) {
  return contact ? contact->GetFixtureA() : nullptr;
}
b2Fixture* LHBox2dCollisionHandling::getFixtureBFromContact(b2Contact* contact) {
  return contact ? contact->GetFixtureB() : nullptr;
}
b2Body* LHBox2dCollisionHandling::getBodyAFromContact(b2Contact* contact) {
  b2Fixture* f = getFixtureAFromContact(contact);
  return f ? f->GetBody() : nullptr;
}
b2Body* LHBox2dCollisionHandling::getBodyBFromContact(b2Contact* contact) {
  b2Fixture* f = getFixtureBFromContact(contact);
  return f ? f->GetBody() : nullptr;
}
Node* LHBox2dCollisionHandling::getNodeAFromContact(b2Contact* contact) {
  return nodeOf(getBodyAFromContact(contact));
}
Node* LHBox2dCollisionHandling::getNodeBFromContact(b2Contact* contact) {
  return nodeOf(getBodyBFromContact(contact));
}

Vec2 LHBox2dCollisionHandling::getPointFromContact(b2Contact* contact) {
  if (!contact) return {};
  const b2Manifold* manifold = contact->GetManifold();
  // Sensor contacts have no manifold points, so they report a default point.
  if (manifold->pointCount < 1) return {};
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // The manifold is stored in body coordinates; Initialize applies both transforms and shape radii
  // to get world points in metres. Only the first point is reported, even when there are two.
  b2WorldManifold world;
  world.Initialize(manifold, fa->GetBody()->GetTransform(), fa->GetShape()->m_radius,
                   fb->GetBody()->GetTransform(), fb->GetShape()->m_radius);
  return LHScene::pointFromMeters(world.points[0]);
}

LHContactInfo LHBox2dCollisionHandling::getContactInfoForb2Contact(b2Contact* contact) {
  LHContactInfo info;
  Node* a = getNodeAFromContact(contact);
  Node* b = getNodeBFromContact(contact);
  // A node without a parent has left the scene tree, so its contact gives an empty info.
  if (!a || !b || !a->getParent() || !b->getParent()) return info;
  LHBodyShape* shapeA = LHBodyShape::shapeForb2Fixture(contact->GetFixtureA());
  LHBodyShape* shapeB = LHBodyShape::shapeForb2Fixture(contact->GetFixtureB());
  info.nodeA = a;
  info.nodeB = b;
  info.shapeNameA = shapeA ? shapeA->getShapeName() : "userShapeA";
  info.shapeNameB = shapeB ? shapeB->getShapeName() : "userShapeB";
  info.shapeIdA = shapeA ? shapeA->getShapeID() : 0;
  info.shapeIdB = shapeB ? shapeB->getShapeID() : 0;
  info.contactPoint = getPointFromContact(contact);
  info.box2dContact = contact;
  return info;
}

// Has to answer inside the callback, because the solver uses the enabled flag right afterwards.
// Box2D enables the contact again at its next update, so the scene is asked anew each time.
void LHBox2dCollisionHandling::preSolve(b2Contact* contact, const b2Manifold*) {
  Node* a = getNodeAFromContact(contact);
  Node* b = getNodeBFromContact(contact);
  if (!a || !b || !scene_) return;
  if (scene_->shouldDisableContactBetweenNodes(a, b)) contact->SetEnabled(false);
}

void LHBox2dCollisionHandling::postSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  if (!scene_) return;
  LHContactInfo info = getContactInfoForb2Contact(contact);
  if (!bothAttached(info)) return;
  LHGameWorldNode* layer = scene_->getGameWorldNode();
  if (!layer) return;
  // Takes the first manifold point's normal impulse, not the sum: impulses of 3 and 4 are reported
  // as 3.
  info.impulse = (impulse && impulse->count >= 1) ? impulse->normalImpulses[0] : 0.0f;
  // Goes through the same call as beginContact, so one touch can give a report with impulse 0 and
  // then further ones carrying the solver's impulse.
  layer->scheduleDidBeginContact(std::move(info));
}

void LHBox2dCollisionHandling::beginContact(b2Contact* contact) {
  if (!scene_) return;
  LHContactInfo info = getContactInfoForb2Contact(contact);
  if (!bothAttached(info)) return;
  LHGameWorldNode* layer = scene_->getGameWorldNode();
  if (!layer) return;
  info.impulse = 0;
  layer->scheduleDidBeginContact(std::move(info));
}

// Box2D also ends contacts when a body or fixture is destroyed; if a node has already been
// detached by then, no end report is scheduled.
void LHBox2dCollisionHandling::endContact(b2Contact* contact) {
  if (!scene_) return;
  LHContactInfo info = getContactInfoForb2Contact(contact);
  if (!bothAttached(info)) return;
  LHGameWorldNode* layer = scene_->getGameWorldNode();
  if (!layer) return;
  layer->scheduleDidEndContact(std::move(info));
}

}  // namespace cf

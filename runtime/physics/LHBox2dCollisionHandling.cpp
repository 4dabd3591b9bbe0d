#include "runtime/physics/LHBox2dCollisionHandling.h"

#include "runtime/physics/LHContactListenerPimpl.h"

namespace cf {

LHBox2dCollisionHandling::LHBox2dCollisionHandling(LHScene* scene)
    : scene_(scene), listener_(std::make_unique<LHContactListenerPimpl>()) {}
LHBox2dCollisionHandling::~LHBox2dCollisionHandling() = default;
b2Fixture* LHBox2dCollisionHandling::getFixtureAFromContact(b2Contact* c) {
  return c ? c->GetFixtureA() : nullptr;
}
b2Fixture* LHBox2dCollisionHandling::getFixtureBFromContact(b2Contact* c) {
  return c ? c->GetFixtureB() : nullptr;
}
b2Body* LHBox2dCollisionHandling::getBodyAFromContact(b2Contact*) {
  return nullptr;
}
b2Body* LHBox2dCollisionHandling::getBodyBFromContact(b2Contact*) {
  return nullptr;
}
Node* LHBox2dCollisionHandling::getNodeAFromContact(b2Contact*) {
  return nullptr;
}
Node* LHBox2dCollisionHandling::getNodeBFromContact(b2Contact*) {
  return nullptr;
}
Vec2 LHBox2dCollisionHandling::getPointFromContact(b2Contact*) {
  return {};
}
LHContactInfo LHBox2dCollisionHandling::getContactInfoForb2Contact(b2Contact*) {
  return {};
}
void LHBox2dCollisionHandling::preSolve(b2Contact*, const b2Manifold*) {}
void LHBox2dCollisionHandling::postSolve(b2Contact*, const b2ContactImpulse*) {}
void LHBox2dCollisionHandling::beginContact(b2Contact*) {}
void LHBox2dCollisionHandling::endContact(b2Contact*) {}

}  // namespace cf

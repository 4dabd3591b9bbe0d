/*
 * Passes each Box2D contact callback to the function pointer set for it, with the untyped handler
 * as first argument. A null function pointer switches that kind of report off, and a contact
 * lacking a fixture is dropped before the handler sees it.
 */
#include "runtime/physics/LHContactListenerPimpl.h"

namespace cf {

namespace {
bool hasBothFixtures(b2Contact* contact) {
  return contact && contact->GetFixtureA() && contact->GetFixtureB();
}
}  // namespace

void LHContactListenerPimpl::BeginContact(b2Contact* contact) {
  if (beginSelector && hasBothFixtures(contact)) beginSelector(handler, contact);
}

void LHContactListenerPimpl::EndContact(b2Contact* contact) {
  if (endSelector && hasBothFixtures(contact)) endSelector(handler, contact);
}

void LHContactListenerPimpl::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
  if (preSolveSelector && hasBothFixtures(contact)) preSolveSelector(handler, contact, oldManifold);
}

void LHContactListenerPimpl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  if (postSolveSelector && hasBothFixtures(contact)) postSolveSelector(handler, contact, impulse);
}

}  // namespace cf

#pragma once
// The b2ContactListener that Box2D calls during a step. It only forwards, through
// plain function pointers, to the handler that owns it, and only for contacts
// that have both fixtures.

#include <box2d/box2d.h>

namespace cf {

class LHContactListenerPimpl : public b2ContactListener {
 public:
  using PreSolveFn = void (*)(void* handler, b2Contact* contact, const b2Manifold* oldManifold);
  using PostSolveFn = void (*)(void* handler, b2Contact* contact, const b2ContactImpulse* impulse);
  using ContactFn = void (*)(void* handler, b2Contact* contact);

  // Untyped owner handed back as the first argument of every callback.
  void* handler = nullptr;
  PreSolveFn preSolveSelector = nullptr;
  PostSolveFn postSolveSelector = nullptr;
  ContactFn beginSelector = nullptr;
  ContactFn endSelector = nullptr;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
};

}  // namespace cf

#pragma once
// The scene's contact handler: turns Box2D's contact callbacks into
// LHContactInfo records, lets the scene veto a contact before it is solved and
// queues begin/end reports on the game world layer, which delivers them after
// each sub-step (outside the world lock). The scene owns one (std::unique_ptr),
// created at the end of its load and destroyed while its world still exists.

#include <memory>

#include "engine/math/Geometry.h"
#include "runtime/physics/LHContactInfo.h"

class b2Body;
class b2Contact;
class b2Fixture;
struct b2Manifold;
struct b2ContactImpulse;

namespace cf {

class LHBox2dWorld;
class LHScene;
class LHContactListenerPimpl;
class Node;

class LHBox2dCollisionHandling {
 public:
  // Installs itself as the contact listener of the scene's world (creating the
  // world when the scene has none yet), forwarding only the kinds of report
  // the scene's contactReports() asks for. scene is not owned.
  explicit LHBox2dCollisionHandling(LHScene* scene);
  // Uninstalls the listener from the scene's world, then frees it.
  virtual ~LHBox2dCollisionHandling();
  LHBox2dCollisionHandling(const LHBox2dCollisionHandling&) = delete;
  LHBox2dCollisionHandling& operator=(const LHBox2dCollisionHandling&) = delete;

  static b2Fixture* getFixtureAFromContact(b2Contact* contact);
  static b2Fixture* getFixtureBFromContact(b2Contact* contact);
  // The fixture's body, null without a fixture.
  static b2Body* getBodyAFromContact(b2Contact* contact);
  static b2Body* getBodyBFromContact(b2Contact* contact);
  // The body's node (its user data), null without a body.
  static Node* getNodeAFromContact(b2Contact* contact);
  static Node* getNodeBFromContact(b2Contact* contact);
  // First world-manifold point in scene points; (0,0) when the manifold is empty.
  static Vec2 getPointFromContact(b2Contact* contact);
  // A filled record when both nodes exist and have a parent, else a fresh one.
  static LHContactInfo getContactInfoForb2Contact(b2Contact* contact);

  // Box2D callbacks, run inside b2World::Step (world locked): they only query
  // the scene's veto and queue records.
  void preSolve(b2Contact* contact, const b2Manifold* oldManifold);
  void postSolve(b2Contact* contact, const b2ContactImpulse* impulse);
  void beginContact(b2Contact* contact);
  void endContact(b2Contact* contact);

  LHScene* getScene() const { return scene_; }
  // Called by the game world layer just before it deletes the world.
  void worldWillBeDestroyed();

 private:
  LHScene* scene_ = nullptr;
  LHBox2dWorld* world_ = nullptr;
  std::unique_ptr<LHContactListenerPimpl> listener_;
};

}  // namespace cf

#pragma once
// The Box2D world of one scene. It remembers the scene that owns it so that a
// body can find its scene (and the scene its game world layer) from the body.

#include <box2d/box2d.h>

namespace cf {

class LHBox2dCollisionHandling;
class LHScene;

class LHBox2dWorld : public b2World {
 public:
  // gravity in metres per second squared; scene not owned (may be null).
  LHBox2dWorld(const b2Vec2& gravity, LHScene* scene);
  ~LHBox2dWorld();
  LHBox2dWorld(const LHBox2dWorld&) = delete;
  LHBox2dWorld& operator=(const LHBox2dWorld&) = delete;

  // Whether the pointer names a world that still exists: a node kept alive
  // by game code past its world's teardown must not touch its stale body.
  static bool isAlive(const b2World* world);

  LHScene* getScene() const { return scene_; }
  // The contact handler installed as this world's listener (not owned); it
  // registers and unregisters itself so that whichever of the two dies first
  // leaves the other safe.
  LHBox2dCollisionHandling* getCollisionHandler() const { return handler_; }
  void setCollisionHandler(LHBox2dCollisionHandling* handler) { handler_ = handler; }

 private:
  LHScene* scene_ = nullptr;
  LHBox2dCollisionHandling* handler_ = nullptr;
};

}  // namespace cf

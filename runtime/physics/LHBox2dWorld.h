#pragma once
// The Box2D world of one scene. It remembers the scene that owns it so that a
// body can find its scene (and the scene its game world layer) from the body.

#include <box2d/box2d.h>

namespace cf {

class LHScene;

class LHBox2dWorld : public b2World {
 public:
  // gravity in metres per second squared; scene not owned (may be null).
  LHBox2dWorld(const b2Vec2& gravity, LHScene* scene) : b2World(gravity), scene_(scene) {}
  ~LHBox2dWorld() { scene_ = nullptr; }

  LHScene* getScene() const { return scene_; }

 private:
  LHScene* scene_ = nullptr;
};

}  // namespace cf

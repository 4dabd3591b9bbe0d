/*
 * Keeps a process-wide set of the worlds that exist, joined in the constructor and left in the
 * destructor, so isAlive tests a stale pointer by address without dereferencing it.
 */
#include "runtime/physics/LHBox2dWorld.h"

#include <unordered_set>

namespace cf {

namespace {
std::unordered_set<const b2World*>& liveWorlds() {
  static std::unordered_set<const b2World*> worlds;
  return worlds;
}
}  // namespace

LHBox2dWorld::LHBox2dWorld(const b2Vec2& gravity, LHScene* scene)
    : b2World(gravity), scene_(scene) {
  liveWorlds().insert(this);
}

LHBox2dWorld::~LHBox2dWorld() {
  liveWorlds().erase(this);
  scene_ = nullptr;
}

bool LHBox2dWorld::isAlive(const b2World* world) {
  return world && liveWorlds().count(world);
}

}  // namespace cf

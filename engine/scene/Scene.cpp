/*
 * Builds scenes sized to the director's window, read once in init(); a later window change does
 * not resize them here.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace cf {

Scene* Scene::create() {
  return createAutoreleased<Scene>();
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

bool Scene::initWithPhysics() {
  return init();
}

}  // namespace cf

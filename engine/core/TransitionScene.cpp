/*
 * Keeps an outgoing and an incoming scene alive together for a set time, then asks the director to
 * make the incoming one current. The outgoing scene must be set before onEnter, which notifies it;
 * without one, those calls are skipped.
 */
#include "engine/core/TransitionScene.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace cf {

bool TransitionScene::initWithDuration(float seconds, Scene* inScene) {
  if (!inScene || !Scene::init()) return false;
  duration_ = std::max(0.0f, seconds);
  inScene_ = inScene;
  return true;
}

float TransitionScene::getProgress() const {
  if (finished_ || duration_ <= 0) return 1.0f;
  return std::clamp(float(elapsed_ / duration_), 0.0f, 1.0f);
}

void TransitionScene::setOutScene(Scene* scene) {
  if (scene == outScene_ || scene == inScene_) return;
  outScene_ = scene;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  // Input stays off until onExit turns it on again, so the two calls must pair up.
  getEventDispatcher()->setEnabled(false);
  if (outScene_) outScene_->onExitTransitionDidStart();
  // A scene that is already running must not be entered twice.
  if (!inScene_->isRunning()) inScene_->onEnter();
  scheduleUpdate();
}

void TransitionScene::onExit() {
  Scene::onExit();
  getEventDispatcher()->setEnabled(true);
  if (outScene_) outScene_->onExit();
  inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (outScene_) outScene_->cleanup();
}

void TransitionScene::update(float dt) {
  // Later ticks must not ask for the replacement again.
  if (finished_) return;
  elapsed_ += dt;
  // The slack keeps rounding in the summed frame times from costing an extra frame.
  if (elapsed_ >= double(duration_) - kTimeEpsilon) {
    finished_ = true;
    Director::getInstance()->replaceScene(inScene_.get());
  }
}

}  // namespace cf

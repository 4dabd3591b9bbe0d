#include "engine/core/Director.h"

#include <climits>

#include "engine/actions/ActionManager.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace cf {

namespace {

// Actions advance before any node's update, so an update sees this frame's
// action results.
constexpr int kActionManagerPriority = INT_MIN;

void tickActionsFrom(Scheduler* scheduler, ActionManager* actions) {
  scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                            kActionManagerPriority, false);
}

void leaveStage(Scene* scene) {
  scene->onExitTransitionDidStart();
  scene->onExit();
  scene->cleanup();
}

}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes dying at exit still reach its services.
  static Director* director = new Director();
  return director;
}

Director::Director() {
  scheduler_ = new Scheduler();
  actionManager_ = new ActionManager();
  eventDispatcher_ = new EventDispatcher();
  tickActionsFrom(scheduler_, actionManager_);
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  replaceScene(scene);
  if (!runningScene_) setNextScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene || scene == nextScene_) return;
  scene->retain();
  if (nextScene_) nextScene_->release();
  nextScene_ = scene;
}

// Lifecycle of a swap. Plain → plain: the old scene gets
// onExitTransitionDidStart, onExit, cleanup; the new one onEnter and
// onEnterTransitionDidFinish. Into a transition: the transition takes the old
// scene as its outgoing one and drives both scenes' calls itself. Out of a
// transition (finished or interrupted): the transition exits first, which
// ends its outgoing scene and completes its incoming one; the incoming scene
// then counts as the old scene.
void Director::setNextScene() {
  Scene* next = nextScene_;  // reference moves to runningScene_
  nextScene_ = nullptr;
  Scene* old = runningScene_;
  runningScene_ = nullptr;

  if (auto* oldTransition = dynamic_cast<TransitionScene*>(old)) {
    Scene* in = oldTransition->getInScene();
    if (in) in->retain();
    leaveStage(old);
    old->release();
    old = in;
  }
  if (old && old == next) {
    old->release();
    runningScene_ = next;
    return;
  }
  auto* nextTransition = dynamic_cast<TransitionScene*>(next);
  if (nextTransition) nextTransition->setOutScene(old);
  if (old) {
    if (!nextTransition) leaveStage(old);
    old->release();
  }
  runningScene_ = next;
  if (next && !next->isRunning()) {
    next->onEnter();
    if (!nextTransition) next->onEnterTransitionDidFinish();
  }
}

void Director::setOpenGLView(GLView* view) {
  if (view == view_) return;
  if (view) view->retain();
  delete renderer_;
  renderer_ = nullptr;
  // Textures belong to the SDL renderer that made them.
  if (view_) TextureCache::getInstance()->removeAllTextures();
  if (view_) view_->release();
  view_ = view;
  if (view_ && view_->getSDLRenderer()) renderer_ = new Renderer(view_->getSDLRenderer());
}

Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getWinSizeInPixels() const {
  return getWinSize() * contentScaleFactor_;
}

Size Director::getVisibleSize() const {
  return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
  return view_ ? view_->getVisibleOrigin() : Vec2();
}

void Director::setContentScaleFactor(float scale) {
  if (scale > 0) contentScaleFactor_ = scale;
}

Vec2 Director::convertToGL(const Vec2& windowPoint) const {
  return view_ ? view_->pixelToWorld(windowPoint) : windowPoint;
}

Vec2 Director::convertToUI(const Vec2& worldPoint) const {
  return view_ ? view_->worldToPixel(worldPoint) : worldPoint;
}

void Director::mainLoop(float dt) {
  if (animating_) {
    if (nextScene_) setNextScene();
    // Paused: time stands still for callbacks, actions and animations, but
    // the frame is still drawn.
    deltaTime_ = paused_ ? 0.0f : dt;
    if (!paused_) scheduler_->update(dt);
    totalTime_ += dt;
    ++totalFrames_;
    drawScene();
    if (frameDrawn_) frameDrawn_();
    if (view_) view_->swapBuffers();
  }
  AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
  if (!renderer_ || !view_) return;
  renderer_->setViewTransform(view_->getWorldToPixelTransform());
  renderer_->setRasterizing(rasterizing_);
  renderer_->clear(clearColor_);
  if (runningScene_) runningScene_->visit(renderer_, AffineTransform::IDENTITY(), 0);
  renderer_->render();
}

void Director::reset() {
  if (nextScene_) {
    nextScene_->release();
    nextScene_ = nullptr;
  }
  if (Scene* old = runningScene_) {
    runningScene_ = nullptr;
    if (auto* transition = dynamic_cast<TransitionScene*>(old)) {
      Scene* in = transition->getInScene();
      if (in) in->retain();
      leaveStage(old);
      old->release();
      old = in;
    }
    if (old) {
      leaveStage(old);
      old->release();
    }
  }
  AutoreleasePool::getInstance()->clear();
  scheduler_->unscheduleAll();
  scheduler_->setTimeScale(1.0f);
  tickActionsFrom(scheduler_, actionManager_);
  actionManager_->removeAllActions();
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->setEnabled(true);
  animationInterval_ = 1.0 / 60.0;
  totalTime_ = 0;
  totalFrames_ = 0;
  contentScaleFactor_ = 1.0f;
  clearColor_ = Color4F(0, 0, 0, 1);
  animating_ = true;
  endRequested_ = false;
  displayStats_ = false;
  paused_ = false;
  rasterizing_ = true;
  deltaTime_ = 0.0f;
}

}  // namespace cf

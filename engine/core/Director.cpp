#include "engine/core/Director.h"

#include <algorithm>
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

// A transition that is left (finished or interrupted) exits first, which
// ends its outgoing scene and completes its incoming one; the incoming scene
// is returned in its place. Any other scene is returned as it is.
RefPtr<Scene> endTransition(RefPtr<Scene> scene) {
  auto* transition = dynamic_cast<TransitionScene*>(scene.get());
  if (!transition) return scene;
  RefPtr<Scene> in = transition->getInScene();
  leaveStage(transition);
  scene.reset();  // the transition goes before its incoming scene takes over
  return in;
}

}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes dying at exit still reach its services.
  static Director* director = new Director();
  return director;
}

Director::Director()
    : scheduler_(RefPtr<Scheduler>::adopt(new Scheduler())),
      actionManager_(RefPtr<ActionManager>::adopt(new ActionManager())),
      eventDispatcher_(RefPtr<EventDispatcher>::adopt(new EventDispatcher())) {
  tickActionsFrom(scheduler_.get(), actionManager_.get());
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  replaceScene(scene);
  if (!runningScene_) setNextScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene || nextScene_ == scene) return;
  nextScene_ = scene;
}

// Lifecycle of a swap. Plain → plain: the old scene gets
// onExitTransitionDidStart, onExit, cleanup; the new one onEnter and
// onEnterTransitionDidFinish. Into a transition: the transition takes the old
// scene as its outgoing one and drives both scenes' calls itself. Out of a
// transition: its incoming scene counts as the old scene (endTransition).
void Director::setNextScene() {
  RefPtr<Scene> next = std::move(nextScene_);
  RefPtr<Scene> old = endTransition(std::move(runningScene_));
  if (old && old == next) {
    runningScene_ = std::move(next);
    return;
  }
  auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
  if (nextTransition) nextTransition->setOutScene(old.get());
  if (old) {
    if (!nextTransition) leaveStage(old.get());
    old.reset();
  }
  runningScene_ = std::move(next);
  if (runningScene_ && !runningScene_->isRunning()) {
    runningScene_->onEnter();
    if (!nextTransition) runningScene_->onEnterTransitionDidFinish();
  }
}

void Director::setOpenGLView(GLView* view) {
  if (view_ == view) return;
  RefPtr<GLView> incoming(view);
  renderer_.reset();
  // Textures belong to the SDL renderer that made them.
  if (view_) TextureCache::getInstance()->removeAllTextures();
  view_ = std::move(incoming);
  if (view_ && view_->getSDLRenderer())
    renderer_ = std::make_unique<Renderer>(view_->getSDLRenderer());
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
    if (frameBegin_) {
      std::function<void()> begin = frameBegin_;  // it may replace itself
      begin();
    }
    if (nextScene_) setNextScene();
    // Paused: time stands still for callbacks, actions and animations, but
    // the frame is still drawn.
    deltaTime_ = paused_ ? 0.0f : dt;
    if (!paused_) scheduler_->update(dt);
    totalTime_ += dt;
    ++totalFrames_;
    drawScene();
    if (frameDrawn_) frameDrawn_();
    // A frame nobody sees is not shown either: it holds nothing new.
    if (view_ && rasterizing_) view_->swapBuffers();
  }
  AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
  if (!renderer_ || !view_) return;
  renderer_->setViewTransform(view_->getWorldToPixelTransform());
  renderer_->setRasterizing(rasterizing_);
  renderer_->clear(clearColor_);
  if (runningScene_) runningScene_->visit(renderer_.get(), AffineTransform::IDENTITY(), 0);
  renderer_->render();
}

void Director::reset() {
  nextScene_.reset();
  if (RefPtr<Scene> old = endTransition(std::move(runningScene_))) leaveStage(old.get());
  AutoreleasePool::getInstance()->clear();
  scheduler_->unscheduleAll();
  scheduler_->setTimeScale(1.0f);
  tickActionsFrom(scheduler_.get(), actionManager_.get());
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
  runFailures_.clear();
  displayStats_ = false;
  paused_ = false;
  rasterizing_ = true;
  deltaTime_ = 0.0f;
  frameBegin_ = nullptr;
  framesPerShown_ = 1;
}

void Director::setFramesPerShownFrame(int frames) {
  framesPerShown_ = std::clamp(frames, 1, 64);
}

void Director::failRun(const std::string& line, bool endNow) {
  runFailures_.push_back(line);
  if (endNow) end();
}

}  // namespace cf

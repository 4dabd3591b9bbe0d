// LHScene on stage: touches become rope cuts and pinch zoom, the scroll wheel
// zooms too. Split from LHScene.cpp to keep the load readable.
#include <cmath>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "runtime/LHScene.h"
#include "runtime/camera/LHCamera.h"
#include "runtime/camera/LHCameraTuning.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHRopeJointNode.h"

namespace cf {

namespace {

// Calls zoom(camera) for every active camera that zooms on pinch or wheel.
template <class F>
void forEachZoomingCamera(LHScene* scene, F&& zoom) {
  // The list holds only nodes of the requested type, which is what makes the static_cast below
  // valid. A camera must pass both tests, so an inactive one keeps its zoom even if it is set to
  // follow the wheel.
  RefArray* cameras = LHNodeProtocol::getChildrenOfType<LHCamera>(scene);
  for (const auto& object : *cameras) {
    auto* camera = static_cast<LHCamera*>(object.get());
    if (camera->isActive() && camera->usePinchOrScrollWheelToZoom()) zoom(camera);
  }
}

}  // namespace

// The handlers capture a bare `this`, so they must not outlive the scene's time on stage; onExit
// removes them. The members are set only when there is a dispatcher, and onExit tests them for
// null for that reason.
void LHScene::onEnter() {
  auto* touches = EventListenerTouchAllAtOnce::create();
  touches->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesBegan(t, e);
  };
  touches->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesMoved(t, e);
  };
  touches->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesEnded(t, e);
  };
  touches->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
    onTouchesCancelled(t, e);
  };
  auto* mouse = EventListenerMouse::create();
  mouse->onMouseScroll = [this](EventMouse* e) { onMouseScroll(e); };
  if (EventDispatcher* dispatcher = getEventDispatcher()) {
    touchListener_ = touches;
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    mouseListener_ = mouse;
    dispatcher->addEventListenerWithFixedPriority(mouse, 1);
  }
  Scene::onEnter();
}

void LHScene::onExit() {
  if (EventDispatcher* dispatcher = getEventDispatcher()) {
    if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
    if (mouseListener_) dispatcher->removeEventListener(mouseListener_.get());
  }
  // Dropped only after removal, since the dispatcher needs the same listener objects that onEnter
  // registered.
  touchListener_.reset();
  mouseListener_.reset();
  Scene::onExit();
}

bool LHScene::onTouchBegan(Touch*, Event*) {
  // The result has no effect here: onTouchesBegan ignores it.
  return true;
}
void LHScene::onTouchMoved(Touch*, Event*) {}
void LHScene::onTouchEnded(Touch*, Event*) {}
void LHScene::onTouchCancelled(Touch*, Event*) {}

void LHScene::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  // Start of the line that onTouchesEnded cuts ropes with. An override that skips this base method
  // leaves the previous touch's start in place.
  touchBeganLocation_ = touches[0]->getLocation();
  onTouchBegan(touches[0], event);
}

void LHScene::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  onTouchMoved(touches[0], event);
  if (touches.size() < 2) return;
  Vec2 d1 = touches[0]->getDelta(), d2 = touches[1]->getDelta();
  // A move counts from 2 points on either axis: (2, 0) passes, (1.9, 1.9) does not. If either
  // finger falls short, the stored distance stays as it was, so the next delta also covers the
  // skipped movement.
  auto movedEnough = [](Vec2 d) { return std::fabs(d.x) >= 2.0f || std::fabs(d.y) >= 2.0f; };
  if (!movedEnough(d1) || !movedEnough(d2)) return;
  Vec2 a = touches[0]->getLocation(), b = touches[1]->getLocation();
  float distance = a.distance(b);
  bool opposite = (d1.x > 0 && d2.x < 0) || (d1.x < 0 && d2.x > 0) || (d1.y > 0 && d2.y < 0) ||
                  (d1.y < 0 && d2.y > 0);
  // Zero means no distance has been stored yet, so the first qualifying move only records one.
  // After that, fingers going from 100 to 110 points apart report delta 10 with closing false.
  // Fingers moving the same way report nothing but still update the distance.
  if (lastPinchDistance_ != 0 && opposite)
    didPinchAtLocation((a + b) * 0.5f, distance - lastPinchDistance_,
                       lastPinchDistance_ > distance);
  lastPinchDistance_ = distance;
}

void LHScene::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  // The line a finger drew from touching down to lifting cuts every rope it
  // crosses.
  const Vec2 location = touches[0]->getLocation();
  // Held by a RefPtr so the list lasts through the loop. Cuts come before onTouchEnded, so an
  // override sees the ropes already cut.
  RefPtr<RefArray> ropes(getChildrenOfType<LHRopeJointNode>(this));
  for (const auto& object : *ropes) {
    auto* rope = static_cast<LHRopeJointNode*>(object.get());
    if (rope->canBeCut()) rope->cutWithLineFromPointA(touchBeganLocation_, location);
  }
  onTouchEnded(touches[0], event);
}

void LHScene::onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  onTouchCancelled(touches[0], event);
}

void LHScene::didPinchAtLocation(Vec2 location, float delta, bool /*closing*/) {
  const Vec2 local = convertToNodeSpace(location);
  // Only the sign of delta matters: 1 and 40 give the same step, and 0 counts as positive.
  const float step = delta < 0 ? -camera::kPinchZoomStep : camera::kPinchZoomStep;
  forEachZoomingCamera(
      this, [&](LHCamera* camera) { camera->pinchZoomWithScaleDeltaAndCenter(step, local); });
}

void LHScene::onMouseScroll(Event* event) {
  auto* mouse = dynamic_cast<EventMouse*>(event);
  if (!mouse) return;
  const float scroll = mouse->getScrollY();
  const Vec2 cursor = convertToNodeSpace(mouse->getLocation());
  forEachZoomingCamera(this, [&](LHCamera* camera) {
    const float s = camera->getZoomValue();
    // The step scales with each camera's own zoom: at zoom 2 a notch is twice that at zoom 1. The
    // camera receives the difference, not the new zoom, and a scroll of 0 gives a difference of 0.
    const float notch = camera::kWheelZoomFraction * s;
    const float next = scroll > 0 ? s + notch : (scroll < 0 ? s - notch : s);
    camera->pinchZoomWithScaleDeltaAndCenter(next - s, cursor);
  });
}

}  // namespace cf

#pragma once
// A scene that stands in for the running scene while it hands over to the
// next one. The director gives it the outgoing scene when it is swapped in;
// when its time is up it replaces itself with the incoming scene.
//
// Lifecycle: when the transition starts, the outgoing scene gets
// onExitTransitionDidStart and the incoming one onEnter (so both run, and
// the incoming scene's timers count, during the transition; input is off).
// When it ends, the outgoing scene gets onExit and cleanup and the incoming
// one onEnterTransitionDidFinish.

#include "engine/scene/Scene.h"

namespace cf {

class TransitionScene : public Scene {
 public:
  bool initWithDuration(float seconds, Scene* inScene);

  Scene* getInScene() const { return inScene_.get(); }
  Scene* getOutScene() const { return outScene_.get(); }
  float getDuration() const { return duration_; }
  // 0 at the start, 1 once the duration has passed.
  float getProgress() const;
  bool isFinished() const { return finished_; }

  // Director use: the scene that was running when this one was swapped in.
  void setOutScene(Scene* scene);

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void update(float dt) override;

 private:
  RefPtr<Scene> inScene_;
  RefPtr<Scene> outScene_;
  float duration_ = 0;
  double elapsed_ = 0;
  bool finished_ = false;
};

}  // namespace cf

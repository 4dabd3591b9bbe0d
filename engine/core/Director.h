#pragma once
// The director runs one scene at a time, owns the frame's services
// (scheduler, action manager, event dispatcher, renderer) and advances the
// world by one frame at a time. There is no scene stack: replacing a scene
// releases the old one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
 public:
  static Director* getInstance();

  // --- scenes
  // Makes `scene` the running scene (first scene; no transition).
  void runWithScene(Scene* scene);
  // Swaps in `scene` at the start of the next frame; wrap it in a
  // TransitionFade for a fade. The previous scene is released.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_.get(); }
  // Asks the application loop to stop after this frame.
  void end() { endRequested_ = true; }
  bool isEndRequested() const { return endRequested_; }
  // A run that cannot go on as it should (a screen that cannot be shown,
  // progress that was not saved) ends with a non-zero status: `line` is kept
  // for the application to print after the program's name when the run
  // ends; `endNow` also stops it after this frame.
  void failRun(const std::string& line, bool endNow);
  const std::vector<std::string>& getRunFailures() const { return runFailures_; }

  // --- the animation loop
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Seconds per frame (1/60 by default).
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  // Paused: frames are still drawn, but scheduled callbacks, actions and
  // document animations do not advance.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Length of the last frame in seconds (what animations advance by).
  float getDeltaTime() const { return deltaTime_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }

  // --- view and sizes
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_.get(); }
  // Design size in points (the design resolution once one is set).
  Size getWinSize() const;
  Size getWinSizeInPixels() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Pixels per point of images (image folders are chosen by it).
  void setContentScaleFactor(float scale);
  float getContentScaleFactor() const { return contentScaleFactor_; }
  void setClearColor(const Color4F& color) { clearColor_ = color; }
  const Color4F& getClearColor() const { return clearColor_; }
  // Window coordinates (pixels, origin top-left) to world points and back.
  Vec2 convertToGL(const Vec2& windowPoint) const;
  Vec2 convertToUI(const Vec2& worldPoint) const;

  // --- services
  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
  Renderer* getRenderer() const { return renderer_.get(); }

  // --- the frame
  // One frame of `dt` seconds: switch to a pending scene, tick the
  // scheduler (actions included), draw, present, drain the autorelease pool.
  // Does nothing but drain the pool while the animation loop is stopped.
  void mainLoop(float dt);
  // Draws the running scene into the view's renderer without presenting.
  void drawScene();
  // Whether frames reach pixels (on by default). Headless runs turn it off
  // for every frame no screenshot takes, since nobody sees those: the scene
  // is still visited and every node's draw() still runs (animations,
  // actions and timers advance exactly as when drawn), but the renderer
  // drops what is queued, clears nothing and rasterises nothing. On the
  // software renderer that is nearly all of a frame's cost. A frame drawn
  // after unrasterised ones is the same, byte for byte, as if all had been
  // drawn: each frame is drawn whole from a cleared target.
  void setRasterizing(bool on) { rasterizing_ = on; }
  bool isRasterizing() const { return rasterizing_; }
  // Runs after each drawn frame, before it is presented (screenshots).
  void setFrameDrawnCallback(std::function<void()> callback) { frameDrawn_ = std::move(callback); }
  // Runs as each frame begins, before a pending scene is swapped in and
  // before anything advances: what it sends arrives where the player's input
  // does, between two frames (a replay sends its recorded input there).
  void setFrameBeginCallback(std::function<void()> callback) { frameBegin_ = std::move(callback); }
  // Frames a window runs per frame it shows (a replay watched at 2×), each
  // a whole frame of the animation interval, only the last one drawn; 1 to
  // 64, 1 by default. Headless runs take no notice: they never wait.
  void setFramesPerShownFrame(int frames);
  int getFramesPerShownFrame() const { return framesPerShown_; }
  uint64_t getTotalFrames() const { return totalFrames_; }
  // Seconds of game time since the first scene ran.
  double getTotalTime() const { return totalTime_; }

  // Drops the scenes, listeners, timers and actions (tests and shutdown).
  void reset();

 private:
  Director();
  ~Director();
  void setNextScene();

  // The services outlive the scenes and the view (members die in reverse).
  RefPtr<Scheduler> scheduler_;
  RefPtr<ActionManager> actionManager_;
  RefPtr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<Renderer> renderer_;  // draws into view_'s SDL renderer
  RefPtr<GLView> view_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  double animationInterval_ = 1.0 / 60.0;
  double totalTime_ = 0;
  uint64_t totalFrames_ = 0;
  float contentScaleFactor_ = 1.0f;
  Color4F clearColor_{0, 0, 0, 1};
  bool animating_ = true;
  bool endRequested_ = false;
  std::vector<std::string> runFailures_;
  bool displayStats_ = false;
  std::function<void()> frameDrawn_;
  std::function<void()> frameBegin_;
  int framesPerShown_ = 1;
  bool paused_ = false;
  bool rasterizing_ = true;
  float deltaTime_ = 0.0f;
};

}  // namespace cf

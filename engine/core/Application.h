#pragma once
// The program's frame loop and its hooks. The game derives from Application,
// overrides the hooks and calls run() from main().
//
// run() parses the command line (see CommandLine.h), starts SDL, sets the
// resource root and save folder, and for --headless gives the director an
// offscreen view of --window pixels (default 1136x640) before calling
// applicationDidFinishLaunching. Then it runs frames:
//
//   1. the input script's events due at the frame's start are pushed as SDL
//      events (InputScript.h);
//   2. SDL events are polled: quit ends the loop, minimise / restore (and the
//      mobile background / foreground events) call the background hooks,
//      window size changes resize the view, all the rest go to InputSystem;
//   3. the director runs one frame of the animation interval (1/60 s);
//   4. every --screenshot whose time T the frame's end time reaches (within
//      0.1 ms) is saved from that frame, before it is presented. Headless
//      frames that no screenshot takes are visited but not rasterised
//      (Director::setRasterizing): nobody sees them, and on the software
//      renderer drawing is nearly all of a frame's cost.
//
// Headless runs take exactly the animation interval per frame and never
// sleep. They stop after --frames N frames; without --frames, after the frame
// that ends 1 s past the script's last event, or after 600 frames without a
// script — but never before the last screenshot is taken; a game that
// ends the run itself (endsRunItself) runs until it does. Windowed runs keep
// the same fixed steps, paced by the clock (at most 4 steps per loop), and
// stop at --frames N if given; Director::setFramesPerShownFrame runs them
// faster, drawing one of each batch. Director::end() or a script's quit stops either.
// A --screenshot later than --frames allows is refused before the first
// frame; one that a run ends before (a quit, Director::end()) fails the run.

#include <memory>
#include <string>

#include "engine/core/CommandLine.h"

namespace cf {

class Application {
 public:
  Application();
  virtual ~Application();
  // The application being run, or null.
  static Application* getInstance();

  // Before the view exists: choose context attributes (GLView::setGLContextAttrs).
  virtual void initGLContextAttrs() {}
  // Once SDL, files and (headless) the view are ready. False ends the program
  // with status 1.
  virtual bool applicationDidFinishLaunching() { return true; }
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  // After the command line, the resource root and the save folder are set,
  // before the view exists: one line naming what is wrong with the options
  // for this game (printed after the program's name; the status is 2), or "".
  virtual std::string checkOptions() { return {}; }
  // True when the game ends the run itself (Director::end) once it is done:
  // headless runs without --frames then keep going past their script's end,
  // for at most kHeadlessSelfEndingFrames.
  virtual bool endsRunItself() const { return false; }
  // Asked every frame of a headless run once its script has played out and
  // its tail has passed: false ends the run there (the game waits for input
  // the script will never give).
  virtual bool goesOnAfterScript() { return true; }
  // The game's word on the run once its loop has ended, before anything is
  // torn down: 0, or the exit status of a run that did not finish what it
  // was started for.
  virtual int finishRun() { return 0; }

  // Returns the process exit status: 0, 1 on a start-up or screenshot
  // failure (one that could not be saved, or one the run ended before) or
  // when finishRun says so, 2 on
  // a bad command line or script, or a --screenshot past the --frames limit.
  int run(int argc, char** argv);

  const CommandLineOptions& getOptions() const { return options_; }
  bool isHeadless() const { return options_.headless; }

  // Frames run without a --frames limit and without a script in headless mode.
  static constexpr long kHeadlessDefaultFrames = 600;
  static constexpr double kHeadlessScriptTailSeconds = 1.0;
  static constexpr int kMaxStepsPerLoop = 4;
  static constexpr long kHeadlessSelfEndingFrames = 10L * 60 * 60;  // ten minutes

 private:
  int startUp(const std::string& program);
  // The phases of startUp, in order; each answers 0 or the exit status.
  int checkInputs(const std::string& program);
  int startSdl(const std::string& program);
  int setUpFiles(const std::string& program);
  int createView(const std::string& program);
  void planFrames();
  // The line refusing a --screenshot that --frames never lets the run reach
  // at frames of `frameSeconds`; empty when every one is reached.
  std::string unreachableScreenshot(double frameSeconds) const;
  int loop();
  // A headless run past its script's end and tail.
  bool scriptPlayedOut(long frame, double dt) const;
  // False when the frame did not run (the game was closed before it).
  // `shown`: a window draws the frame (the last of a batch run at once).
  bool runFrame(long frameIndex, double dt, bool shown = true);
  void handleEvent(const void* sdlEvent);
  void enterBackground();
  void enterForeground();

  CommandLineOptions options_;
  std::string program_;  // for the program's own error lines
  bool quit_ = false;
  bool inBackground_ = false;
  bool screenshotFailed_ = false;
  std::unique_ptr<class InputScriptPlayer> script_;
  long frameLimit_ = -1;  // frames to run; -1 = until the game ends
  size_t nextScreenshot_ = 0;
};

}  // namespace cf

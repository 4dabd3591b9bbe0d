#pragma once
// Cairnfall's entry into the engine: the launch sequence and the background
// hooks. With --level N the game starts in level N instead of the logo and
// prints one line when that level ends (see describeLevelOutcome); a
// headless run then stops, a windowed one carries on to the next screen.
// With --watch N level N replays its kept run instead (ReplayWatch.h): the
// same line, nothing saved, and a run that no longer ends as recorded is
// dropped (a headless run then exits with status 1).

#include <string>

#include "engine/core/Application.h"

namespace cf {

class AppDelegate : public Application {
 public:
  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  // Minimised or sent to the background: no drawing, no scheduler ticks.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  // --level N needs the level's document.
  std::string checkOptions() override;
  // A headless --level run ends with the level, unless --frames asks to
  // see what follows (the result screen).
  bool endsRunItself() const override;
  // A headless --level run whose script ends while the level is paused
  // stops there and prints "level N unfinished: paused" (status 1).
  bool goesOnAfterScript() override;
  int finishRun() override;

 private:
  // The level of --level N or --watch N, 0 without either.
  int playedLevel() const;
};

}  // namespace cf

#pragma once
// Cairnfall's entry into the engine: the launch sequence and the background
// hooks. With --level N the game starts in level N instead of the logo and
// prints one line when that level ends (see describeLevelOutcome); a
// headless run then stops, a windowed one carries on to the next screen.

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
};

}  // namespace cf

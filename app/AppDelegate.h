#pragma once
// Cairnfall's entry into the engine: the launch sequence and the background
// hooks.

#include "engine/core/Application.h"

namespace cf {

class AppDelegate : public Application {
 public:
  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  // Minimised or sent to the background: no drawing, no scheduler ticks.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace cf

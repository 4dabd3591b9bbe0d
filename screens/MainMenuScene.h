#pragma once
// Stand-in for the main menu until the menu and its zone pages are built: the
// logo screen hands over to it, a tap or Enter starts level 1, and the back
// key ends the game from it.

#include "engine/scene/Scene.h"

namespace cf {

class EventListener;

class MainMenuScene : public Scene {
 public:
  static MainMenuScene* createScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Level 1 from its document, behind the menu fade.
  static void PlayFirstLevel();

 private:
  EventListener* keyListener_ = nullptr;  // both registered while on stage
  EventListener* tapListener_ = nullptr;
};

}  // namespace cf

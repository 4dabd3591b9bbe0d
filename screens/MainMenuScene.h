#pragma once
// Stand-in for the main menu until the menu and its zone pages are built: the
// logo screen hands over to it, and the back key ends the game from it.

#include "engine/scene/Scene.h"

namespace cf {

class EventListener;

class MainMenuScene : public Scene {
 public:
  static MainMenuScene* createScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;

 private:
  EventListener* keyListener_ = nullptr;  // registered while on stage
};

}  // namespace cf

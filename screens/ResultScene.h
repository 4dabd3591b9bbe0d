#pragma once
// Stand-in for the result screen until the front end builds the real one:
// shows the won level's score and stars and commits them as saved progress
// while it is made (best score and stars kept, the level's state set, the
// next level unlocked, "levelData.plist" saved). Enter, Space or a tap go on
// to the next level, R replays, Escape (the back key) goes to the main menu.

#include "engine/scene/Scene.h"

namespace cf {

class ResultScene : public Scene {
 public:
  // Autoreleased. Stops the level's music and effects.
  static ResultScene* createScene();
  bool init() override;

  // The hand-overs of the three ways out.
  static void NextLevel();
  static void Replay();
  static void Exit();

  // Saves GameEngine's levelScore and levelStars for its currentLevel the way
  // the result screen does; nothing for a result without stars. Returns the
  // level state written, or -1 when nothing was saved.
  static int CommitResult();
};

}  // namespace cf

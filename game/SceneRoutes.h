#pragma once
// The ways out of the game's scenes. A level leads to the result screen and
// the main menu, which belong to the front end (screens/); the front end
// installs their factories at start-up (screens/FrontEndRoutes.h) so that
// game code never includes it. Every change of screen replaces the running
// scene behind a fade.

#include <functional>
#include <string>

namespace cf {

class Scene;

struct SceneRoutes {
  std::function<Scene*()> mainMenu;
  std::function<Scene*()> result;
};

// The process-wide routes; empty until the front end installs them.
SceneRoutes& sceneRoutes();

// "Publish/" + number + ".lhplist": the document of level number 1-60.
std::string LevelDocumentPath(int levelNumber);
// True when the game's content holds that document: levels are added one by
// one, and until a level's document exists the level is not offered.
bool LevelDocumentExists(int levelNumber);
// Level number of GameEngine's currentLevel (currentLevel + 1).
int CurrentLevelNumber();

// Each replaces the running scene with a fade of `fade` seconds; a scene that
// cannot be made leaves the running one in place (its factory has logged why).
void ReplaceWithLevel(int levelNumber, float fade);
void ReplaceWithMainMenu(float fade);
void ReplaceWithResult(float fade);

}  // namespace cf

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
  // Their documents, named when a screen cannot be made.
  std::string mainMenuDocument;
  std::string resultDocument;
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

// Each replaces the running scene with a fade of `fade` seconds. A scene that
// cannot be made would leave the old one on screen for good: the run ends
// instead, failed, with one line naming the screen and why its document
// (`document`) did not load (Director::failRun).
void ReplaceOrFail(Scene* next, float fade, const std::string& what, const std::string& document);
void ReplaceWithLevel(int levelNumber, float fade);
void ReplaceWithMainMenu(float fade);
void ReplaceWithResult(float fade);

}  // namespace cf

/*
 * Builds the next scene and swaps it in behind a fade, or ends the run with a reason when there is
 * none. Levels are created from their numbered document, the main menu and result screen by the
 * factories in sceneRoutes(). Both ways end in ReplaceOrFail, the one place that handles a null
 * scene.
 */
#include "game/SceneRoutes.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/data/FileUtils.h"
#include "game/GameEngine.h"
#include "game/LevelScene.h"
#include "runtime/LHDocumentDiagnosis.h"

namespace cf {

namespace {

void replaceThrough(const std::function<Scene*()>& factory, const char* what,
                    const std::string& document, float fade) {
  // An unset std::function would throw when called, so it becomes a null scene and is reported
  // like a failed one.
  ReplaceOrFail(factory ? factory() : nullptr, fade, what, document);
}

}  // namespace

SceneRoutes& sceneRoutes() {
  // One shared instance, made on first use; a factory set through the reference serves later
  // replacements.
  static SceneRoutes routes;
  return routes;
}

std::string LevelDocumentPath(int levelNumber) {
  return "Publish/" + std::to_string(levelNumber) + ".lhplist";
}

bool LevelDocumentExists(int levelNumber) {
  return FileUtils::getInstance()->isFileExist(LevelDocumentPath(levelNumber));
}

int CurrentLevelNumber() {
  return GameEngine::GetInstance()->currentLevel + 1;
}

void ReplaceOrFail(Scene* next, float fade, const std::string& what, const std::string& document) {
  if (next) {
    Director::getInstance()->replaceScene(TransitionFade::create(fade, next));
    return;
  }
  // An empty document path means there is no file to diagnose.
  const std::string why = document.empty() ? "no such screen" : describeDocumentFailure(document);
  Director::getInstance()->failRun("the " + what + " could not be shown: " + why, true);
}

void ReplaceWithLevel(int levelNumber, float fade) {
  const std::string document = LevelDocumentPath(levelNumber);
  ReplaceOrFail(LevelScene::createScene(document), fade, "level " + std::to_string(levelNumber),
                document);
}

void ReplaceWithMainMenu(float fade) {
  replaceThrough(sceneRoutes().mainMenu, "main menu", sceneRoutes().mainMenuDocument, fade);
}

void ReplaceWithResult(float fade) {
  replaceThrough(sceneRoutes().result, "result screen", sceneRoutes().resultDocument, fade);
}

}  // namespace cf

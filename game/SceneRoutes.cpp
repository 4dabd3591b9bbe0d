#include "game/SceneRoutes.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/data/FileUtils.h"
#include "game/GameEngine.h"
#include "game/LevelScene.h"

namespace cf {

namespace {

void replaceWith(Scene* next, float fade) {
  if (!next) return;
  Director::getInstance()->replaceScene(TransitionFade::create(fade, next));
}

void replaceThrough(const std::function<Scene*()>& factory, const char* what, float fade) {
  if (!factory) {
    logFormat("Scene", "no %s screen to show", what);
    return;
  }
  replaceWith(factory(), fade);
}

}  // namespace

SceneRoutes& sceneRoutes() {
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

void ReplaceWithLevel(int levelNumber, float fade) {
  replaceWith(LevelScene::createScene(LevelDocumentPath(levelNumber)), fade);
}

void ReplaceWithMainMenu(float fade) {
  replaceThrough(sceneRoutes().mainMenu, "main menu", fade);
}

void ReplaceWithResult(float fade) {
  replaceThrough(sceneRoutes().result, "result", fade);
}

}  // namespace cf

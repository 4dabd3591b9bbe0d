/*
 * Fills the shared route table with the menu's and result screen's creators and documents, so code
 * that opens them needs only the table.
 */
#include "screens/FrontEndRoutes.h"

#include "game/SceneRoutes.h"
#include "screens/MainMenuScene.h"
#include "screens/ResultScene.h"

namespace cf {

void installFrontEndRoutes() {
  sceneRoutes().mainMenu = [] { return static_cast<Scene*>(MainMenuScene::createScene()); };
  sceneRoutes().result = [] { return static_cast<Scene*>(ResultScene::createScene()); };
  sceneRoutes().mainMenuDocument = MainMenuScene::kDocumentPath;
  sceneRoutes().resultDocument = ResultScene::kDocument;
}

}  // namespace cf

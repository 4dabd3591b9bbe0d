/*
 * Runs the opening logos as a chain of one-shot timers: loading schedules ChangeLogo, which starts
 * the cross-fade and schedules ChangeScene, which opens the main menu. Each step sets up the next,
 * so breaking one link stops the sequence.
 */
#include "screens/LogoScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "game/GameFactories.h"
#include "game/SceneRoutes.h"
#include "runtime/LHSprite.h"
#include "screens/MainMenuScene.h"
#include "screens/ScreenTimings.h"

namespace cf {

LogoScene* LogoScene::createScene() {
  return CreateSceneFromDocument<LogoScene>(kDocumentPath);
}

bool LogoScene::initWithContentOfFile(const std::string& path) {
  if (!LHScene::initWithContentOfFile(path)) return false;
  m_makerLogo = dynamic_cast<LHSprite*>(getChildNodeWithName("OrvaneLogo"));
  m_publisherLogo = dynamic_cast<LHSprite*>(getChildNodeWithName("ZelkovaLogo"));
  scheduleOnce([this](float dt) { ChangeLogo(dt); }, timing::kLogoShown, "ChangeLogo");
  return true;
}

void LogoScene::ChangeLogo(float) {
  // A logo missing from the document only loses its fade; the timer below still leads on to the
  // menu.
  if (m_makerLogo) m_makerLogo->runAction(FadeTo::create(timing::kLogoCrossFade, 0));
  if (m_publisherLogo) m_publisherLogo->runAction(FadeTo::create(timing::kLogoCrossFade, 255));
  // This delay runs from the start of the cross-fade, so it includes the fade time.
  scheduleOnce([this](float dt) { ChangeScene(dt); }, timing::kLogoPublisherShown, "ChangeScene");
}

void LogoScene::ChangeScene(float) {
  ReplaceOrFail(MainMenuScene::createScene(), timing::kSceneFade, "main menu",
                MainMenuScene::kDocumentPath);
}

}  // namespace cf

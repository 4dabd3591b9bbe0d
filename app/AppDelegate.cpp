#include "app/AppDelegate.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/data/FileUtils.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/GameUserProperties.h"
#include "game/LevelData.h"
#include "game/LevelResult.h"
#include "game/LevelScene.h"
#include "game/ProgressTables.h"
#include "game/ReplayStore.h"
#include "game/ReplayWatch.h"
#include "game/SceneRoutes.h"
#include "runtime/LHDocumentDiagnosis.h"
#include "runtime/LHScene.h"
#include "screens/FrontEndRoutes.h"
#include "screens/LogoScene.h"

namespace cf {

namespace {

// The one line a --level run prints on standard output, for its caller to
// parse; everything else goes to the log.
void printRunLine(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The --level run's outcome line has been printed.
bool outcomeTold = false;

// The level of a --level run, when it is on stage and paused.
LevelScene* pausedLevel() {
  auto* level = dynamic_cast<LevelScene*>(Director::getInstance()->getRunningScene());
  return level && level->isPaused() ? level : nullptr;
}

// `watched`: the level replays its kept run (--watch), which saves nothing.
Scene* startLevel(int number, bool endWithLevel, bool watched, bool headless) {
  GameEngine* engine = GameEngine::GetInstance();
  engine->currentLevel = number - 1;
  engine->currentZone = progress::zoneOfLevel(number - 1);
  outcomeTold = false;
  LevelScene::setOutcomeObserver([endWithLevel, watched](const LevelOutcome& o) {
    if (outcomeTold) return;
    outcomeTold = true;
    printRunLine(describeLevelOutcome(o));
    if (!endWithLevel) return;
    // The run ends here, before the level records a win for the result
    // screen: record it all the same, unless it was a kept run watched.
    if (!watched) RecordLevelResult(o);
    Director::getInstance()->end();
  });
  if (watched && !replay::RequestKeptRunWatch(number, !headless)) return nullptr;
  return LevelScene::createScene(LevelDocumentPath(number));
}

}  // namespace

void AppDelegate::initGLContextAttrs() {
  GLContextAttrs attrs;  // red, green, blue, alpha 8; depth 24; stencil 8
  GLView::setGLContextAttrs(attrs);
}

std::string AppDelegate::checkOptions() {
  const int level = playedLevel();
  if (level > 0 && !LevelDocumentExists(level))
    return "there is no level " + std::to_string(level) + " yet (no " + LevelDocumentPath(level) +
           " in the game's content)";
  if (getOptions().watch > 0 && !replay::hasKeptRun(level))
    return "no run of level " + std::to_string(level) + " is kept (" + replay::keptRunPath(level) +
           ")";
  return {};
}

int AppDelegate::playedLevel() const {
  return getOptions().watch > 0 ? getOptions().watch : getOptions().level;
}

bool AppDelegate::endsRunItself() const {
  return isHeadless() && playedLevel() > 0 && getOptions().frames < 0;
}

bool AppDelegate::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  if (!director->getOpenGLView()) {
    GLView* view = GLView::create("My Game");
    if (!view) return false;
    director->setOpenGLView(view);
    if (SDL_Window* window = view->getSDLWindow()) SDL_SetWindowTitle(window, "Cairnfall");
    // The icon the shared posts carry, also the window's.
    view->setWindowIcon(FileUtils::getInstance()->fullPathForFilename("gameIcon.png"));
  }
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60.0);
  // Before the first document: levels and the level grid carry these.
  RegisterGameUserProperties();
  // Progress is read, and on a first start written with its defaults, before
  // the first scene, whichever it is: a first run straight into a level
  // leaves both save files, as a first run through the menus does.
  GameData::GetInstance();
  LevelData::GetInstance();

  installFrontEndRoutes();
  // A designer's preview: any scene document, or one level, as the first scene.
  const std::string& preview = getOptions().scene;
  const int level = playedLevel();
  Scene* first = nullptr;
  if (level > 0)
    first = startLevel(level, endsRunItself(), getOptions().watch > 0, isHeadless());
  else if (!preview.empty())
    first = LHScene::createWithContentOfFile(preview);
  else
    first = LogoScene::createScene();
  if (!first) {
    const std::string path = level > 0          ? LevelDocumentPath(level)
                             : !preview.empty() ? preview
                                                : std::string(LogoScene::kDocumentPath);
    std::fprintf(stderr, "cairnfall: the first scene could not be loaded: %s\n",
                 describeDocumentFailure(path).c_str());
    return false;
  }
  director->runWithScene(first);
  return true;
}

// A paused level waits for a Continue that a played-out script never gives:
// the run ends there, unfinished.
bool AppDelegate::goesOnAfterScript() {
  return !(playedLevel() > 0 && pausedLevel());
}

int AppDelegate::finishRun() {
  const int level = playedLevel();
  // A kept run that no longer ends as recorded is not what was asked for.
  if (isHeadless() && getOptions().watch > 0 && !replay::LastWatchEndedAsRecorded()) return 1;
  if (!isHeadless() || level <= 0 || outcomeTold || !pausedLevel()) return 0;
  printRunLine("level " + std::to_string(level) + " unfinished: paused");
  return 1;
}

void AppDelegate::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
}

}  // namespace cf
